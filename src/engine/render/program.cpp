/*
 * Builds a GLES 3 program from a shader's own source, which must define Shade(), and the text
 * around it. The constructor has Link write the variant's numbers as #defines, compile both stages
 * and link them, and then looks up the uniforms. Those whose names start with `u_` belong to the
 * engine; ListParameters returns the rest as the shader's parameters.
 */
#include "engine/render/program.h"

#include <GLES3/gl3.h>

#include <numeric>

#include "base/error.h"
#include "engine/render/mesh.h"

namespace zqd {
namespace {

// Each clip rectangle has two rows that map a vertex to -1..1 across it.
constexpr std::string_view kVertexSource = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_slot_additive;
uniform mat4 u_local_to_clip;
uniform float u_alpha;
uniform vec2 u_texture_scale;
out vec2 v_uv;
out vec4 v_color;
#if COVERS
flat out float v_cover;
#endif
flat out int v_slot;
#if CLIPS > 0
uniform vec4 u_clip_rows[CLIPS * 2];
out vec2 v_clip[CLIPS];
#endif
void main() {
    vec4 position = vec4(a_position, 1.0);
    gl_Position = u_local_to_clip * position;
    v_uv = a_uv * u_texture_scale;
    v_color = vec4(a_color.rgb, 1.0) * a_color.a * u_alpha;
    v_slot = int(a_slot_additive.x);
#if COVERS
    v_cover = 1.0 - a_slot_additive.y / 255.0;
#endif
#if CLIPS > 0
    for (int i = 0; i < CLIPS; ++i) {
        v_clip[i] = vec2(dot(u_clip_rows[i * 2], position), dot(u_clip_rows[i * 2 + 1], position));
    }
#endif
})";

// Texel is only declared here, so that Base can call it; Link adds its body behind this text. Hash
// repeats every 289 cells. The weights of Clouds add up to 1, so it keeps to the same 0..1 as
// Noise.
constexpr std::string_view kFragmentHead = R"(
uniform sampler2D u_textures[SLOTS];
uniform float u_time;
uniform vec2 u_target_size;
in vec2 v_uv;
in vec4 v_color;
#if COVERS
flat in float v_cover;
#endif
flat in int v_slot;
#if CLIPS > 0
uniform vec2 u_clip_sharpness[CLIPS];
in vec2 v_clip[CLIPS];
#endif
out vec4 pixel;
vec4 Texel(vec2 uv);
vec4 Base() { return Texel(v_uv) * v_color; }
float Hash(vec2 p) { return fract(sin(dot(mod(p, 289.0), vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 cell = floor(p);
    vec2 t = smoothstep(0.0, 1.0, p - cell);
    return mix(mix(Hash(cell), Hash(cell + vec2(1.0, 0.0)), t.x),
               mix(Hash(cell + vec2(0.0, 1.0)), Hash(cell + 1.0), t.x), t.y);
}
float Clouds(vec2 p) { return Noise(p) * 0.57 + Noise(p * 2.0) * 0.29 + Noise(p * 4.0) * 0.14; }
)";

// Base() is already multiplied by its alpha, so clipping scales all four channels. Covering scales
// alpha alone: an `additive` of 255 makes it 0 and leaves the colour. With a sharpness of 20, a
// pixel at 0.99 across a rectangle keeps (1 - 0.99) * 20 = 0.2 of itself.
constexpr std::string_view kFragmentMain = R"(
void main() {
    pixel = Shade();
#if CLIPS > 0
    for (int i = 0; i < CLIPS; ++i) {
        vec2 inside = clamp((1.0 - abs(v_clip[i])) * u_clip_sharpness[i], 0.0, 1.0);
        pixel *= min(inside.x, inside.y);
    }
#endif
#if COVERS
    pixel.a *= v_cover;
#endif
})";

// Samplers take only constant indexes, so the slot is found by halving.
std::string SampleSlots(int first, int end) {
    // Three slots give `v_slot < 1` for slot 0, then `v_slot < 2` to tell 1 from 2. The range must
    // not be empty, or the halving would never come down to a single slot.
    if (end - first == 1) {
        return "return texture(u_textures[" + std::to_string(first) + "], uv, " + std::to_string(Program::kLevelBias) +
               ");";
    }
    const int middle = (first + end) / 2;
    return "if (v_slot < " + std::to_string(middle) + ") {" + SampleSlots(first, middle) + "} else {" +
           SampleSlots(middle, end) + "}";
}

void Attach(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glAttachShader(program, shader);
    // While it is attached the shader is only marked for deletion, and it goes with the program.
    glDeleteShader(shader);
    if (!compiled) throw Error(std::string("A shader does not compile: ") + log);
}

GLuint Link(std::string_view source, int slots, int clips, bool covers) {
    // The #version must be the very first line. The last #define has no newline of its own; the
    // one that opens each source text ends it.
    const std::string head = "#version 300 es\nprecision highp float;\n#define SLOTS " + std::to_string(slots) +
                             "\n#define CLIPS " + std::to_string(clips) + "\n#define COVERS " + (covers ? "1" : "0");
    const GLuint program = glCreateProgram();
    Attach(program, GL_VERTEX_SHADER, head + std::string(kVertexSource));
    Attach(program, GL_FRAGMENT_SHADER,
           head + std::string(kFragmentHead) + "vec4 Texel(vec2 uv) {" + SampleSlots(0, slots) + "}\n" +
               std::string(source) + std::string(kFragmentMain));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    throw Error(std::string("A shader does not link: ") + log);
}

std::vector<Program::Parameter> ListParameters(GLuint program) {
    using Kind = Program::Parameter::Kind;
    std::vector<Program::Parameter> parameters;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[64] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, i, sizeof name, nullptr, &size, &type, name);
        // A uniform that the source declares but never uses may be missing from the driver's list,
        // and so from the parameters.
        if (std::string_view(name).starts_with("u_")) continue;
        const Kind kind = type == GL_SAMPLER_2D ? Kind::Texture : type == GL_FLOAT ? Kind::Float : Kind::Vector;
        parameters.push_back({name, kind, glGetUniformLocation(program, name)});
    }
    return parameters;
}

}  // namespace

// `id` is declared before the locations and so is set first. A uniform that the variant lacks,
// such as `u_clip_rows` without clips, gets -1, which the glUniform calls ignore. `source` is a
// view, so its text must outlive the program.
Program::Program(std::string_view source, int slots, int clips, bool covers)
    : source(source),
      slots(slots),
      clips(clips),
      covers(covers),
      id(Link(source, slots, clips, covers)),
      local_to_clip(glGetUniformLocation(id, "u_local_to_clip")),
      alpha(glGetUniformLocation(id, "u_alpha")),
      texture_scale(glGetUniformLocation(id, "u_texture_scale")),
      clip_rows(glGetUniformLocation(id, "u_clip_rows")),
      clip_sharpness(glGetUniformLocation(id, "u_clip_sharpness")),
      time(glGetUniformLocation(id, "u_time")),
      target_size(glGetUniformLocation(id, "u_target_size")),
      parameters(ListParameters(id)) {
    GLint units[Mesh::kMaxTextures];
    std::iota(std::begin(units), std::end(units), 0);
    // glUniform writes to the program in use, so this one is made current, and stays so. Slot i
    // then reads texture unit i; `slots` may be at most 15, the length of `units`.
    glUseProgram(id);
    glUniform1iv(glGetUniformLocation(id, "u_textures"), slots, units);
}

}  // namespace zqd
