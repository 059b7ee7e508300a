/* bench/floor/clear_window.c — the floor of a drawn frame: an SDL window with the same GL 3.3
 * core context as the game that only clears. scripts/bench builds and runs it beside the game.
 *   clear_window frames N samples S WxH    prints "<wall ms per frame>\t<CPU ms per frame>"
 *   clear_window once S WxH                clears and presents once, then exits (first-frame floor)
 *   clear_window idle SECONDS S WxH        presents once, then waits on the event queue
 *   clear_window draw SECONDS S WxH        as idle, but the frame also draws one triangle with a
 *                                          one-line shader (what any drawing costs the driver) */
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static double Cpu(void) {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (double)(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (double)(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

static void Finish(void) {
    /* As the game does on the offscreen driver: the frame is complete before the next begins. */
    glFinish();
}

/* One screen-filling triangle through the smallest program there is. */
static void DrawTriangle(void) {
    static const char* vs = "#version 330 core\nvoid main() { vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1)); gl_Position = vec4(p, 0.0, 1.0); }";
    static const char* fs = "#version 330 core\nout vec4 o; void main() { o = vec4(0.9, 0.8, 0.7, 1.0); }";
    GLuint program = glCreateProgram(), v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(v, 1, &vs, NULL);
    glCompileShader(v);
    glShaderSource(f, 1, &fs, NULL);
    glCompileShader(f);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    GLuint vao;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const char* mode = argv[1];
    int arg = 2;
    const int count = strcmp(mode, "once") == 0 ? 1 : atoi(argv[arg++]);
    const int samples = atoi(argv[arg++]);
    int w = 720, h = 1280;
    sscanf(argv[arg], "%dx%d", &w, &h);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_OPENGL);
    if (!win) return 2;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) return 2;
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, w, h);
    glClearColor(0.965f, 0.922f, 0.867f, 1.0f);
    if (strcmp(mode, "frames") == 0) {
        for (int i = 0; i < 20; ++i) { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); SDL_GL_SwapWindow(win); Finish(); }
        const double t0 = Now(), c0 = Cpu();
        for (int i = 0; i < count; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            SDL_GL_SwapWindow(win);
            Finish();
        }
        printf("%.3f\t%.3f\n", (Now() - t0) * 1e3 / count, (Cpu() - c0) * 1e3 / count);
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (strcmp(mode, "draw") == 0) DrawTriangle();
        SDL_GL_SwapWindow(win);
        Finish();
        if (strcmp(mode, "idle") == 0 || strcmp(mode, "draw") == 0) {
            const double end = Now() + count;
            SDL_Event e;
            while (Now() < end) SDL_WaitEventTimeout(&e, 250);
        }
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
