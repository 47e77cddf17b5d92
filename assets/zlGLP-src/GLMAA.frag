uniform vec2 u_blurSize;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 sum = texture2D(CC_Texture0, v_texCoord + vec2(-u_blurSize.x, -u_blurSize.y))
             + texture2D(CC_Texture0, v_texCoord + vec2(u_blurSize.x, -u_blurSize.y))
             + texture2D(CC_Texture0, v_texCoord + vec2(-u_blurSize.x, u_blurSize.y))
             + texture2D(CC_Texture0, v_texCoord + vec2(u_blurSize.x, u_blurSize.y));
    gl_FragColor = v_color * (sum * 0.25);
}
