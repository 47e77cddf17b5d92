// Only the stencil is written; the colour is masked off by the renderer.
void main() {
    gl_FragColor = vec4(1.0);
}
