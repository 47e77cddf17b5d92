// a_position: x, y in twentieths of a stage pixel, depth, matrix index.
// u_textureMatrix maps the untransformed position to texture coordinates:
// s = m0 x + m1 y + m2, t = m3 x + m4 y + m5.
precision highp float;
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_matrix[20];
uniform mat4 u_projection;
uniform float u_textureMatrix[6];
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 p = u_projection * (u_matrix[int(a_position.w)] * vec4(a_position.xy, 0.0, 1.0));
    p.z = a_position.z / 32768.0 * p.w;
    gl_Position = p;
    v_color = a_color;
    v_texCoord = vec2(u_textureMatrix[0] * a_position.x + u_textureMatrix[1] * a_position.y + u_textureMatrix[2],
                      u_textureMatrix[3] * a_position.x + u_textureMatrix[4] * a_position.y + u_textureMatrix[5]);
}
