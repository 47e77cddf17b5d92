uniform vec2 u_blurSize;
varying vec2 v_texCoord;
void main() {
    vec4 sum = texture2D(CC_Texture0, v_texCoord + vec2(-u_blurSize.x, -u_blurSize.y))
             + texture2D(CC_Texture0, v_texCoord + vec2(u_blurSize.x, -u_blurSize.y))
             + texture2D(CC_Texture0, v_texCoord + vec2(-u_blurSize.x, u_blurSize.y))
             + texture2D(CC_Texture0, v_texCoord + vec2(u_blurSize.x, u_blurSize.y));
    gl_FragColor = sum * 0.25;
}
