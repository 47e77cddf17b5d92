// Outline of a label: a texel is covered by the stroke when any texel within
// r_stroke of it is covered by the glyphs.
uniform vec2 texSize;
uniform float r_stroke;
uniform vec4 strokeColor;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    vec4 base = texture2D(CC_Texture0, v_texCoord);
    float around = 0.0;
    for (int i = 0; i < 12; i++) {
        float a = float(i) * 0.5235988;
        vec2 offset = vec2(cos(a), sin(a)) * r_stroke / texSize;
        around = max(around, texture2D(CC_Texture0, v_texCoord + offset).a);
    }
    vec4 stroke = vec4(strokeColor.rgb, strokeColor.a * around);
    gl_FragColor = mix(stroke, base * v_fragmentColor, base.a);
}
