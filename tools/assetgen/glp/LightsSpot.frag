uniform lowp vec4 u_color;
varying vec4 v_position;
void main() {
    float len = length(v_position.xy);
    float d = abs(v_position.x - 0.25);
    gl_FragColor = u_color * (1.0 - (len - d) * 30.0) * max(1.0 - len, 0.0);
}
