// The content shows where the mask has coverage.
uniform sampler2D u_maskTexture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(CC_Texture0, v_texCoord) * texture2D(u_maskTexture, v_texCoord).a;
}
