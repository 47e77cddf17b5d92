precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(t.rgb * t.a, t.a) * v_color;
}
