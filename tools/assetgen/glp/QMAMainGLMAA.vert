precision highp float;
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_matrix[20];
uniform mat4 u_projection;
varying vec4 v_color;
void main() {
    vec4 p = u_projection * (u_matrix[int(a_position.w)] * vec4(a_position.xy, 0.0, 1.0));
    p.z = a_position.z / 32768.0 * p.w;
    gl_Position = p;
    v_color = a_color;
}
