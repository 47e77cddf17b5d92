// Outline of a label: a texel takes the stroke colour as far as glyphs lie
// within r_stroke of it.  Colours arrive as bytes (0 to 255); an alpha byte
// above 0 counts as opaque, since the label's colours carry 1 there.
// The result is premultiplied.
uniform vec2 texSize;
uniform float r_stroke;
uniform vec4 strokeColor;
varying vec4 v_color;
varying vec2 v_texCoord;

float coverage(vec2 offset) {
    return texture2D(CC_Texture0, v_texCoord + offset / texSize).a;
}

void main() {
    float around = coverage(vec2(0.0));
    for (int i = 0; i < 16; i++) {
        float angle = float(i) * 0.3926991;
        vec2 direction = vec2(cos(angle), sin(angle)) * r_stroke;
        around = max(around, coverage(direction));
        around = max(around, coverage(direction * 0.5));
    }
    float alpha = clamp(strokeColor.a, 0.0, 1.0) * around * v_color.a;
    gl_FragColor = vec4(strokeColor.rgb / 255.0 * alpha, alpha);
}
