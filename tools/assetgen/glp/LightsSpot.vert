// The full-screen quad becomes a trapezoid from x = -1 (half-height 0.8) to
// x = 0.25 (half-height 0.4).
attribute vec4 a_position;
uniform mat4 u_matrix;
varying vec4 v_position;
void main() {
    float cut = max(0.0, sign(a_position.x));
    v_position = vec4(min(0.25, a_position.x), a_position.y * 0.8 - 0.4 * sign(a_position.y) * cut, 0.0, 1.0);
    gl_Position = v_position * u_matrix;
}
