// u_useTex = (has texture 1, 1 - that, has texture 2, 1 - that): a missing
// texture counts as white.
uniform vec4 u_gradiColor1;
uniform vec4 u_gradiColor2;
uniform sampler2D u_texture1;
uniform sampler2D u_texture2;
uniform vec4 u_useTex;
varying vec4 v_style;
void main() {
    vec4 t1 = texture2D(u_texture1, v_style.xy) * u_useTex.x + vec4(u_useTex.y);
    vec4 t2 = texture2D(u_texture2, v_style.xy) * u_useTex.z + vec4(u_useTex.w);
    gl_FragColor = mix(u_gradiColor1 * t1, u_gradiColor2 * t2, clamp(v_style.z, 0.0, 1.0));
}
