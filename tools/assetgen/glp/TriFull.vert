// a_style: xy = texture coordinates, z = gradient position (0 = colour 1,
// 1 = colour 2), w = edge flag.
attribute vec4 a_position;
attribute vec4 a_style;
varying vec4 v_style;
void main() {
    gl_Position = CC_MVPMatrix * vec4(a_position.xy, 0.0, 1.0);
    v_style = a_style;
}
