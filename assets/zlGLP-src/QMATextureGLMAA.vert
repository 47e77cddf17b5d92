precision highp float;
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_matrix[20];
uniform mat4 u_projection;
uniform float u_textureMatrix[6];
varying lowp vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 p = u_matrix[int(a_position.w)] * vec4(a_position.xy, 0.0, 1.0);
    gl_Position = u_projection * vec4(p.xy, a_position.z, 1.0);
    v_color = a_color;
    v_texCoord = vec2(u_textureMatrix[0] * a_position.x + u_textureMatrix[2] * a_position.y + u_textureMatrix[4],
                      u_textureMatrix[1] * a_position.x + u_textureMatrix[3] * a_position.y + u_textureMatrix[5]);
}
