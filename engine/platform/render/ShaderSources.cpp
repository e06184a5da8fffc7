/*
 * Keeps the GLSL bodies as string literals and pairs them into named programs, each with a list of
 * define blocks. No body carries a version line, so it has to pass through Compose, with one block
 * from its program's variants, before it can compile. Lit and Ui place each block with LitVariant
 * or UiVariant, so the same two functions give a caller the index. Each program is built on its
 * accessor's first call and held in a function-local static, so references and the pointers from
 * All stay good until shutdown.
 */
#include "platform/render/ShaderSources.h"

namespace kr {

namespace {

// Attribute locations shared with the vertex layouts in GpuMesh and the batches.
const char* kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadowPos;
#if VERTEX_LIGHT
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vLight;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
#if VERTEX_LIGHT
  // The light is directional, so on a flat face this is exact; only curved shapes blend between vertices.
  vec3 n = normalize(vNormal);
  vLight = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uLightColor * max(dot(n, -uLightDir), 0.0);
#endif
#if SHADOWS
  vShadowPos = uLightViewProj * world;
#else
  vShadowPos = vec4(0.0);
#endif
  gl_Position = uViewProj * world;
}
)";

// PATTERN, UNLIT, the lighting and the shadow filter are compile-time: the software rasteriser runs every
// branch of a uniform if/else for each pixel, so one program holding all patterns paid for all of them.
const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadowPos;
#if VERTEX_LIGHT
in vec3 vLight;
#endif
uniform vec4 uColor;
uniform vec3 uLightDir;      // the direction the light travels
uniform vec3 uLightColor;    // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uSmoothness;
uniform vec4 uPatternColor;
uniform float uPatternScale;
uniform int uReceiveShadows;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
out vec4 fragColor;

#if PATTERN != 0
float Hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}

float ValueNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
#endif

// How much of the pattern colour shows at this point (0..1), in world space on the dominant plane.
// PATTERN: 0 none, 1 planks, 2 tiles, 3 noise, 4 checker.
float PatternAmount(vec3 n) {
#if PATTERN == 0
  return 0.0;
#else
  vec3 an = abs(n);
  vec2 p = an.y >= an.x && an.y >= an.z ? vWorldPos.xz : (an.x >= an.z ? vWorldPos.zy : vWorldPos.xy);
  p /= max(uPatternScale, 0.001);
#if PATTERN == 1
  // Planks: long boards along x, staggered seams, a faint grain.
  vec2 w = fwidth(p) + 1e-4;
  float row = floor(p.y);
  float along = p.x * 0.25 + Hash(vec2(row, 3.0)) * 4.0;
  float seamY = 1.0 - smoothstep(0.0, w.y * 1.5, min(fract(p.y), 1.0 - fract(p.y)));
  float seamX = 1.0 - smoothstep(0.0, w.x * 0.4, min(fract(along), 1.0 - fract(along)) * 4.0);
  float tone = Hash(vec2(row, floor(along))) * 0.35;
  float grain = ValueNoise(vec2(p.x * 3.0, p.y * 24.0)) * 0.25;
  return clamp(max(seamY, seamX) + tone + grain, 0.0, 1.0);
#elif PATTERN == 2
  vec2 w = fwidth(p) + 1e-4;
  vec2 f = min(fract(p), 1.0 - fract(p));
  vec2 g = 1.0 - smoothstep(vec2(0.0), w * 1.5 + 0.02, f);
  return max(g.x, g.y);
#elif PATTERN == 3
  return ValueNoise(p * 8.0) * 0.6 + ValueNoise(p * 31.0) * 0.4;
#else
  vec2 c = floor(p);
  return mod(c.x + c.y, 2.0);
#endif
#endif
}

float ShadowFactor(vec3 n) {
#if SHADOWS
  if (uReceiveShadows == 0) return 1.0;
  // The light's projection is orthographic and comes already scaled into the map's 0..1.
  vec3 proj = vShadowPos.xyz;
  if (proj.x <= 0.0 || proj.x >= 1.0 || proj.y <= 0.0 || proj.y >= 1.0 || proj.z >= 1.0) return 1.0;
  float cosTheta = clamp(dot(n, -uLightDir), 0.0, 1.0);
  float bias = mix(0.0015, 0.0004, cosTheta);
  float lit = 0.0;
  float count = 0.0;
  // Each tap is a hardware 2x2 comparison; the grid around it softens the edge.
  for (int y = 0; y < PCF_SIZE; ++y) {
    for (int x = 0; x < PCF_SIZE; ++x) {
      vec2 o = (vec2(float(x), float(y)) - 0.5 * float(PCF_SIZE - 1)) * 1.25 * uShadowTexel;
      lit += texture(uShadowMap, vec3(proj.xy + o, proj.z - bias));
      count += 1.0;
    }
  }
  return mix(1.0, lit / count, uShadowStrength);
#else
  return 1.0;
#endif
}

void main() {
  vec4 base = uColor * vColor;
#if VERTEX_LIGHT
  vec3 n = vNormal;  // only its dominant axis is used
#else
  vec3 n = normalize(vNormal);
#endif
#if PATTERN != 0
  float amount = PatternAmount(n) * uPatternColor.a;
  base.rgb = mix(base.rgb, uPatternColor.rgb, amount);
#endif
#if UNLIT
  fragColor = base;
#elif VERTEX_LIGHT
  fragColor = vec4(base.rgb * vLight, base.a);
#else
  vec3 toLight = -uLightDir;
  float ndl = max(dot(n, toLight), 0.0);
  float shadow = ndl > 0.0 ? ShadowFactor(n) : 1.0;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 viewDir = normalize(uCameraPos - vWorldPos);
  vec3 halfDir = normalize(toLight + viewDir);
  float shininess = mix(8.0, 96.0, uSmoothness);
  // exp(-k(1 - x)) matches pow(x, k) at the highlight's peak with one exponential instead of a log and an
  // exponential, both slow on a software rasteriser.
  float spec = exp2((max(dot(n, halfDir), 0.0) - 1.0) * shininess * 1.442695) * uSmoothness * 0.35 * ndl * shadow;
  vec3 lit = base.rgb * (ambient + uLightColor * ndl * shadow) + uLightColor * spec;
  fragColor = vec4(lit, base.a);
#endif
}
)";

// The position takes the same route as vShadowPos in kLitVertex, so caster and receiver agree on
// depth. The matrix here has to give clip space, -1..1, while the lit program reads its result as
// 0..1: a clip x of -1 has to arrive there as 0.
const char* kShadowVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// The rasteriser writes depth by itself, so main stays empty, but an OpenGL ES program needs a
// fragment stage to link.
const char* kShadowFragment = R"(
precision mediump float;
void main() {
}
)";

// Lines and sprites: world-space quads with colour and a shape drawn from their uvs.
const char* kQuadVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aShape;   // kind (0 quad, 1 disc, 2 ring), ring thickness as a fraction of the radius
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
flat out vec2 vShape;
void main() {
  vColor = aColor;
  vUv = aUv;
  vShape = aShape;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// r is 0 at the quad's centre and 1 where the circle touches its sides; d is the distance to the
// shape's edge, negative inside. A ring of thickness 0.15 has its middle line at 1 - 0.075 =
// 0.925, so d is below 0 from r = 0.85 to 1. fwidth gives the change of r over a pixel, which
// keeps the soft edge about equally wide on screen at any distance. Kind 0 skips this and fills
// the quad.
const char* kQuadFragment = R"(
precision highp float;
in vec4 vColor;
in vec2 vUv;
flat in vec2 vShape;
out vec4 fragColor;
void main() {
  float alpha = 1.0;
  if (vShape.x > 0.5) {
    float r = length(vUv * 2.0 - 1.0);
    float aa = max(fwidth(r), 1e-4);
    float d = r - 1.0;
    if (vShape.x > 1.5) d = abs(r - (1.0 - vShape.y * 0.5)) - vShape.y * 0.5;
    alpha = 1.0 - smoothstep(-aa, aa, d);
  }
  if (alpha * vColor.a <= 0.003) discard;
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Positions must already be in world space, as only uViewProj is applied. aLocal is interpolated
// so that kDecalFragment can discard what lies outside the box. vSeed is flat, taken from one
// vertex of each triangle, so a decal's vertices all need the same seed or its cracks would not
// meet.
const char* kDecalVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aLocal;    // position in the decal's box, -0.5..0.5 inside
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSeed;
uniform mat4 uViewProj;
out vec3 vLocal;
out vec4 vColor;
flat out float vSeed;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  vSeed = aSeed;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The hash takes in vSeed, so a seed repeats its picture. Nine rays sit 40 degrees apart and each
// moves on by at most 0.6 of that, 24 degrees, which leaves neighbours at least 16 degrees apart
// before the wobble. abs(sin(rel)) * r is the distance to a whole line through the centre; the
// step on cos(rel) removes the half that runs the other way. Ring k is cut into 2 + k arcs with
// 0.3 of each left open.
const char* kDecalFragment = R"(
precision highp float;
in vec3 vLocal;
in vec4 vColor;
flat in float vSeed;
out vec4 fragColor;

float Hash1(float x) { return fract(sin(x * 127.1 + vSeed * 311.7) * 43758.5453); }

void main() {
  if (any(greaterThan(abs(vLocal), vec3(0.5)))) discard;
  vec2 p = vLocal.xy * 2.0;
  float r = length(p);
  float angle = atan(p.y, p.x);
  float aa = max(fwidth(r), 1e-3) * 1.5;
  // Cracks radiate from the impact, wobbling as they run, thinning out towards the rim.
  float cracks = 0.0;
  const int kRays = 9;
  for (int i = 0; i < kRays; ++i) {
    float a = 6.2831853 * (float(i) + Hash1(float(i)) * 0.6) / float(kRays);
    float wobble = sin(r * (9.0 + 5.0 * Hash1(float(i) + 9.0)) + Hash1(float(i) + 3.0) * 6.28) * 0.05 * r;
    float rel = angle - a - wobble;
    float d = abs(sin(rel)) * r;
    float width = mix(0.035, 0.006, r);
    float reach = 0.55 + 0.45 * Hash1(float(i) + 17.0);
    float ray = (1.0 - smoothstep(width - aa, width + aa, d)) * step(0.0, cos(rel));
    cracks = max(cracks, ray * (1.0 - smoothstep(reach - 0.1, reach, r)));
  }
  // Broken rings around the centre.
  for (int k = 1; k <= 3; ++k) {
    float rr = 0.18 * float(k) + 0.04 * Hash1(float(k) + 40.0);
    float gap = step(0.3, fract(angle * 0.159155 * (2.0 + float(k)) + Hash1(float(k))));
    cracks = max(cracks, (1.0 - smoothstep(0.008, 0.008 + aa, abs(r - rr))) * gap * 0.8);
  }
  float impact = 1.0 - smoothstep(0.04, 0.07, r);
  float alpha = max(cracks, impact) * vColor.a * (1.0 - smoothstep(0.9, 1.0, r));
  if (alpha <= 0.003) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

// Pixels become clip space with y turned over: on a screen 800 wide x = 200 gives 200 / 800 * 2 -
// 1 = -0.5, and y = 0 gives -1, negated to 1, the top. A glyph corner at 64 is 0.125 in an atlas
// of 512 and 0.0625 once it has grown to 1024, still the same texel. Shape and kind are flat, so a
// quad's corners have to agree on them.
const char* kUiVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;   // pixels, origin top-left, y down
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;      // pixels from the shape's centre
layout(location = 4) in vec4 aShape;      // half width, half height, corner radius, ring thickness
layout(location = 5) in float aShapeKind; // 0 none, 1 filled, 2 ring
uniform vec2 uScreen;
uniform sampler2D uTexture;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out float vShapeKind;
void main() {
#if UI_TEXTURE == 1
  // Glyph corners come in atlas pixels: the atlas may have grown since they were laid out.
  vUv = aUv / vec2(textureSize(uTexture, 0));
#else
  vUv = aUv;
#endif
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vShapeKind = aShapeKind;
  vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// UI_TEXTURE: 0 plain colour, 1 a glyph atlas's coverage, 2 an image. UI_SHAPE: whether the quad is
// cut to a rounded box or ring by its distance. Clipping is done on the vertices, so no pixel is shaded
// only to be thrown away.
const char* kUiFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in float vShapeKind;
uniform sampler2D uTexture;
out vec4 fragColor;

float RoundedBoxDistance(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
  vec4 c = vColor;
#if UI_TEXTURE == 1
  c.a *= texture(uTexture, vUv).r;
#elif UI_TEXTURE == 2
  c *= texture(uTexture, vUv);
#endif
#if UI_SHAPE
  float d = RoundedBoxDistance(vLocal, vShape.xy, min(vShape.z, min(vShape.x, vShape.y)));
  if (vShapeKind > 1.5) d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
  c.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// Ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), which hold the whole -1..1 square, so no
// vertex attribute is read. Each end of the ray needs its own divide, as an inverse projection can
// leave w other than 1. z = w puts the sky at depth 1, equal to a cleared buffer, so it needs a
// depth test that passes equal values, such as the GL_LEQUAL SkyPass sets.
const char* kSkyVertex = R"(
precision highp float;
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  // One triangle covering the screen, from the vertex id alone.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // The view ray is affine across the screen for a perspective camera, so it can be interpolated.
  vec4 nearP = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 farP = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = farP.xyz / farP.w - nearP.xyz / nearP.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Interpolation doesn't keep the ray at unit length, hence the normalize for each pixel. Both
// branches give uHorizon at height 0, so no seam shows. The root makes the change fastest there: a
// height of 0.25 is already halfway to uZenith.
const char* kSkyFragment = R"(
precision highp float;
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDir);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y)) : mix(uHorizon, uGround, sqrt(-dir.y));
  fragColor = vec4(c, 1.0);
}
)";

// Serves both EdgeSmooth and Picture. vUv reaches 2 at the triangle's far corners so that it runs
// 0..1 over the visible part. kPictureFragment leaves vUv undeclared, which still links.
const char* kEdgeSmoothVertex = R"(
precision highp float;
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// A kept picture drawn back pixel for pixel, the right way up whichever way it was kept.
const char* kPictureFragment = R"(
precision highp float;
uniform highp sampler2D uPicture;
uniform int uFlipRows;  // the picture's rows count down from this, or up when 0
out vec4 fragColor;
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  if (uFlipRows != 0) p.y = uFlipRows - 1 - p.y;
  fragColor = texelFetch(uPicture, p, 0);
}
)";

// Finds the edge's direction from the brightness of the four diagonal neighbours, then blends two taps
// along it near the pixel. Two further taps out, kept when they stayed within the local range of
// brightness, changed few pixels by eye and cost a quarter of the high frame's smoothing.
const char* kEdgeSmoothFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uTexel;
out vec4 fragColor;
const float kReduceMin = 1.0 / 128.0;
const float kReduceMul = 1.0 / 8.0;
const float kSpanMax = 8.0;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  // The picture is the screen's size, so the neighbours are whole texels: fetched without filtering.
  ivec2 at = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uPicture, 0) - 1;
  vec4 centre = texelFetch(uPicture, at, 0);
  float lNW = Luma(texelFetch(uPicture, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float lNE = Luma(texelFetch(uPicture, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float lSW = Luma(texelFetch(uPicture, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float lSE = Luma(texelFetch(uPicture, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * 0.25 * kReduceMul, kReduceMin);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * uTexel;
  vec3 near = 0.5 * (texture(uPicture, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                     texture(uPicture, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
  fragColor = vec4(near, centre.a);
}
)";

}  // namespace

// The language fixes the order: #version has to come first, and the defines before the #if lines
// that test them.
std::string ShaderSources::Compose(const char* body, const std::string& defines) {
  std::string s = "#version 300 es\n";
  s += defines;
  // A block without a final newline would join the body's first line to its last define. The empty
  // test goes first because back() on an empty string is undefined.
  if (!defines.empty() && defines.back() != '\n') s += '\n';
  s += body;
  return s;
}

// Unlit varies fastest and shading slowest: shading 2, pattern 3, unlit gives (2 * 5 + 3) * 2 + 1
// = 27, within 0..39. Arguments aren't range-checked, so pattern must stay below kLitPatterns: 5
// at shading 0 would give 10, which belongs to shading 1, pattern 0.
int ShaderSources::LitVariant(int shading, int pattern, bool unlit) {
  return (shading * kLitPatterns + pattern) * 2 + (unlit ? 1 : 0);
}

// The result lies in 0..5: an image cut to a shape is 2 * 2 + 1 = 5.
int ShaderSources::UiVariant(int texture, bool shaped) { return texture * 2 + (shaped ? 1 : 0); }

const ShaderProgramSource& ShaderSources::Lit() {
  static const ShaderProgramSource s = [] {
    ShaderProgramSource src{"lit", kLitVertex, kLitFragment, {}};
    src.variants.resize(kLitShadings * kLitPatterns * 2);
    // The row is the shading number given to LitVariant, so the order matters. Each row sets
    // VERTEX_LIGHT and SHADOWS even to 0, as GLSL ES rejects an undefined name in an #if. PCF_SIZE
    // 1 leaves a single tap with no offset; 2 gives four, each 0.5 * 1.25 = 0.625 of a texel off
    // centre on both axes.
    const char* shading[kLitShadings] = {
        "#define VERTEX_LIGHT 1\n#define SHADOWS 0\n#define PCF_SIZE 1\n",
        "#define VERTEX_LIGHT 0\n#define SHADOWS 0\n#define PCF_SIZE 1\n",
        "#define VERTEX_LIGHT 0\n#define SHADOWS 1\n#define PCF_SIZE 1\n",
        "#define VERTEX_LIGHT 0\n#define SHADOWS 1\n#define PCF_SIZE 2\n"};
    // Both stages have to be composed with the same block: under VERTEX_LIGHT the fragment body
    // reads vLight, which the vertex body puts out only under that define, and the program
    // wouldn't link otherwise.
    for (int f = 0; f < kLitShadings; ++f)
      for (int p = 0; p < kLitPatterns; ++p)
        for (int u = 0; u < 2; ++u)
          src.variants[LitVariant(f, p, u != 0)] = std::string(shading[f]) + "#define PATTERN " +
                                                    std::to_string(p) + "\n#define UNLIT " + std::to_string(u) + "\n";
    return src;
  }();
  return s;
}
const ShaderProgramSource& ShaderSources::ShadowDepth() {
  static const ShaderProgramSource s{"shadow", kShadowVertex, kShadowFragment, {""}};
  return s;
}
const ShaderProgramSource& ShaderSources::WorldQuads() {
  // AppendQuad in SpriteRenderer fills a QuadVertex in the order of attributes 0..3: position,
  // colour, uv, shape.
  static const ShaderProgramSource s{"quads", kQuadVertex, kQuadFragment, {""}};
  return s;
}
const ShaderProgramSource& ShaderSources::Decal() {
  static const ShaderProgramSource s{"decal", kDecalVertex, kDecalFragment, {""}};
  return s;
}
const ShaderProgramSource& ShaderSources::Ui() {
  static const ShaderProgramSource s = [] {
    ShaderProgramSource src{"ui", kUiVertex, kUiFragment, {}};
    src.variants.resize(kUiTextures * 2);
    // Both stages depend on UI_TEXTURE: for glyphs the vertex body scales the uvs that the
    // fragment body samples. With UI_SHAPE coverage is 0.5 - d, so a pixel centre 0.25 outside the
    // edge keeps a quarter of its alpha.
    for (int texture = 0; texture < kUiTextures; ++texture)
      for (int shape = 0; shape < 2; ++shape)
        src.variants[UiVariant(texture, shape != 0)] = "#define UI_TEXTURE " + std::to_string(texture) +
                                                       "\n#define UI_SHAPE " + std::to_string(shape) + "\n";
    return src;
  }();
  return s;
}
const ShaderProgramSource& ShaderSources::Sky() {
  static const ShaderProgramSource s{"sky", kSkyVertex, kSkyFragment, {""}};
  return s;
}

const ShaderProgramSource& ShaderSources::EdgeSmooth() {
  static const ShaderProgramSource s{"edges", kEdgeSmoothVertex, kEdgeSmoothFragment, {""}};
  return s;
}

// uFlipRows carries the row count, not just a flag: with 720, row 0 reads 719 and row 719 reads 0.
// texelFetch doesn't clamp, so the picture has to cover every pixel drawn.
const ShaderProgramSource& ShaderSources::Picture() {
  static const ShaderProgramSource s{"picture", kEdgeSmoothVertex, kPictureFragment, {""}};
  return s;
}
// A new accessor has to be added here too, or code that walks the list won't meet its program.
std::vector<const ShaderProgramSource*> ShaderSources::All() {
  return {&Lit(), &ShadowDepth(), &WorldQuads(), &Decal(), &Ui(), &Sky(), &EdgeSmooth(), &Picture()};
}

}  // namespace kr
