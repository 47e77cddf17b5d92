attribute vec4 a_position;
attribute vec4 a_style;
varying vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * vec4(a_position.xy, 0.0, 1.0);
    v_texCoord = a_style.xy;
}
