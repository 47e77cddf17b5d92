// A clip-space quad of bytes (-1 or 1) covering the whole target.
attribute vec4 a_position;
void main() {
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
