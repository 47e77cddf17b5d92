// Drop shade of a label: the glyphs moved by r_shade along shadeDir.
uniform vec2 texSize;
uniform float r_shade;
uniform vec2 shadeDir;
uniform vec4 shadeColor;
uniform vec4 fontColor;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    float glyph = texture2D(CC_Texture0, v_texCoord).a;
    float shade = texture2D(CC_Texture0, v_texCoord - shadeDir * r_shade / texSize).a;
    vec4 under = vec4(shadeColor.rgb, shadeColor.a * shade);
    gl_FragColor = mix(under, fontColor, glyph) * v_fragmentColor.a;
}
