uniform vec4 u_gradiColor;
uniform sampler2D u_texture;
uniform vec2 u_useTex;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = u_gradiColor * (texture2D(u_texture, v_texCoord) * u_useTex.x + vec4(u_useTex.y));
}
