// Text of a label over its drop shade: the glyphs in fontColor, and below
// them the glyphs moved r_shade texels along shadeDir in shadeColor.
// Colours arrive as bytes (0 to 255); an alpha byte above 0 counts as
// opaque, since the label's colours carry 1 there.  The result is
// premultiplied.
uniform vec2 texSize;
uniform float r_shade;
uniform vec2 shadeDir;
uniform vec4 shadeColor;
uniform vec4 fontColor;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    float glyph = texture2D(CC_Texture0, v_texCoord).a;
    float shade = texture2D(CC_Texture0, v_texCoord - shadeDir * r_shade / texSize).a;
    vec4 text = vec4(fontColor.rgb / 255.0, 1.0) * (clamp(fontColor.a, 0.0, 1.0) * glyph);
    vec4 under = vec4(shadeColor.rgb / 255.0, 1.0) * (clamp(shadeColor.a, 0.0, 1.0) * shade);
    gl_FragColor = (text + under * (1.0 - text.a)) * v_color.a;
}
