uniform lowp vec4 u_color;
varying vec4 v_position;
void main() {
    gl_FragColor = u_color * (1.0 - length(v_position.xy));
}
