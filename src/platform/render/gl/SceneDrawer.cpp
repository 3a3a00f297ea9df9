/*
 * Draws a world in two stages: DrawShadows renders depth as seen from the sun, then DrawCamera
 * renders the view of one camera and looks that depth up. DrawShadows must run first in a frame,
 * because it sets the sun matrix and the shadow flag that DrawCamera hands to the lit program.
 * Within a camera, opaque meshes come first, then transparent ones, then sprites, trails and
 * particles, which share one quad batch that each flushes before the next begins.
 */
#include "platform/render/gl/SceneDrawer.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/gl/TextureCache.h"

namespace platform {
namespace {

// Gives each vertex a second position, as the sun sees it, for the shadow lookup. Taking mat3 of
// the normal matrix drops its translation, which must not affect a direction.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 normalMatrix;
uniform mat4 viewProjection;
uniform mat4 sunViewProjection;
out vec3 worldNormal;
out vec4 sunPosition;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldNormal = mat3(normalMatrix) * normal;
  sunPosition = sunViewProjection * world;
  gl_Position = viewProjection * world;
}
)";

// Sunlit maps the sun's clip space from -1..1 to 0..1 and compares depths: at 0.50 with a bias of
// 0.01, a stored 0.40 means something nearer the sun is in the way, while 0.495 counts as the
// surface itself. Points outside the map are lit, so shadows simply end at its edge. Faces turned
// from the sun skip the lookup, having no sunlight to lose, and ambient light reaches them all the
// same.
constexpr const char* kLitFragment = R"(
in vec3 worldNormal;
in vec4 sunPosition;
uniform vec4 color;
uniform int lit;
uniform vec3 toSun;
uniform vec3 sunColor;
uniform vec3 ambientColor;
uniform int shadows;
uniform sampler2D shadowMap;
uniform vec2 shadowBias;
out vec4 fragColor;
float Sunlit(vec3 normal) {
  if (shadows == 0) return 1.0;
  vec3 onMap = sunPosition.xyz / sunPosition.w * 0.5 + 0.5;
  if (onMap.x < 0.0 || onMap.x > 1.0 || onMap.y < 0.0 || onMap.y > 1.0 || onMap.z > 1.0) return 1.0;
  float bias = shadowBias.x + shadowBias.y * (1.0 - dot(normal, toSun));
  return onMap.z - bias > texture(shadowMap, onMap.xy).r ? 0.0 : 1.0;
}
void main() {
  if (lit == 0) {
    fragColor = color;
    return;
  }
  vec3 normal = normalize(worldNormal);
  float sun = max(dot(normal, toSun), 0.0);
  if (sun > 0.0) sun *= Sunlit(normal);
  fragColor = vec4(color.rgb * (ambientColor + sunColor * sun), color.a);
}
)";

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * model * vec4(position, 1.0); }
)";

constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Bottom left, top left, top right, bottom right. Sprites and particles must list their corners in
// this same order or their textures come out turned or mirrored.
constexpr std::array<glm::vec2, 4> kQuadUvs = {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)};

glm::vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }
glm::vec4 Rgba(Color color) { return {color.r, color.g, color.b, color.a}; }

}  // namespace

SceneDrawer::SceneDrawer(TextureCache& textures)
    : textures_(textures), lit_("flat", kLitVertex, kLitFragment), depth_("shadow", kDepthVertex, kDepthFragment) {}

void SceneDrawer::DrawShadows(World& world, const Lighting& lighting, unsigned framebuffer) {
  // Kept for DrawCamera, so that it does not read the map when none was drawn this time.
  shadowsDrawn_ = lighting.shadows;
  if (!lighting.shadows) return;
  const Camera* main = Camera::Main(world);
  // The map is centred half the reach ahead of the main camera, so less of it is spent behind the
  // viewer: a reach of 40 puts the centre 20 units in front. Without a main camera it is the
  // world's origin.
  const glm::vec3 centre =
      main != nullptr ? main->GetTransform().Position() + main->Forward() * lighting.shadowReach * 0.5f : glm::vec3(0.0f);
  sunViewProjection_ = shadowMap_.Begin(centre, lighting.sunDirection, lighting.shadowReach);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Pushes the stored depths back by the slope of each face, so the sides of
  // round meshes that the sun grazes do not shadow themselves in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  depth_.Use();
  depth_.Set("viewProjection", sunViewProjection_);
  // Opaque sub-meshes only, so a see-through one casts no shadow. The depth program has no colour
  // or normal uniforms, hence the last argument.
  DrawMeshes(world, depth_, false, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Back to the caller's target for the camera passes. The viewport is not restored here, since
  // DrawCamera sets its own.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void SceneDrawer::DrawCamera(World& world, const Camera& camera, const Lighting& lighting) {
  const glm::vec4 rect = camera.PixelRect();
  const auto x = static_cast<GLint>(std::lround(rect.x));
  const auto y = static_cast<GLint>(std::lround(rect.y));
  const auto width = static_cast<GLsizei>(std::lround(rect.z));
  const auto height = static_cast<GLsizei>(std::lround(rect.w));
  // An empty rectangle is left before any GL state is touched or anything is cleared.
  if (width <= 0 || height <= 0) return;
  glViewport(x, y, width, height);
  glScissor(x, y, width, height);
  // glClear ignores the viewport but obeys the scissor, so this keeps one camera's clear from
  // wiping what another drew elsewhere.
  glEnable(GL_SCISSOR_TEST);
  // The depth mask governs clearing too; with it off, the depth clear below would do nothing.
  glDepthMask(GL_TRUE);
  if (camera.Clear() == CameraClear::Color) {
    const Color clear = camera.ClearColor();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.Clear() == CameraClear::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  lit_.Use();
  lit_.Set("viewProjection", viewProjection);
  lit_.Set("sunViewProjection", sunViewProjection_);
  // sunDirection is the way the light travels; the shader wants the unit vector back towards the
  // sun.
  lit_.Set("toSun", -glm::normalize(lighting.sunDirection));
  lit_.Set("sunColor", Rgb(lighting.sunColor));
  lit_.Set("ambientColor", Rgb(lighting.ambientColor));
  lit_.Set("shadows", shadowsDrawn_ ? 1 : 0);
  // The sampler reads texture unit 1, where the map is bound below. Unit 0 is made active again so
  // that later binds do not displace it.
  lit_.Set("shadowMap", 1);
  // A few centimetres, more on faces the sun grazes, in the map's depth units.
  const float depthPerUnit = 1.0f / ShadowMap::DepthRange(lighting.shadowReach);
  // The shader adds the second part in full where the face is edge-on to the sun. With a depth
  // range of 100 units, the bias runs from 0.0002 on a face square to the sun to 0.0008 on a
  // grazed one.
  lit_.Set("shadowBias", glm::vec2(0.02f, 0.06f) * depthPerUnit);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.Texture());
  glActiveTexture(GL_TEXTURE0);
  DrawMeshes(world, lit_, false, true);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still tested against the opaque depths but store none, so one does
  // not cut out another drawn after it.
  glDepthMask(GL_FALSE);
  DrawMeshes(world, lit_, true, true);

  // Quads and ribbons show from both sides and hide behind the world, but not
  // behind one another.
  glDisable(GL_CULL_FACE);
  DrawSprites(world, camera, viewProjection);
  DrawTrails(world, camera, viewProjection);
  DrawParticles(world, camera, viewProjection);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws the sub-meshes of visible renderers that fall on one side of the opaque/transparent split.
// With `lit` set, the program must be the lit one, as the colour, lighting and normal uniforms are
// set as well.
void SceneDrawer::DrawMeshes(World& world, ShaderProgram& program, bool transparent, bool lit) {
  for (MeshRenderer* renderer : world.FindAll<MeshRenderer>()) {
    if (!renderer->IsVisible()) continue;
    const std::shared_ptr<const Mesh> mesh = renderer->GetMesh();
    if (!mesh || mesh->indices.empty()) continue;
    const glm::mat4 model = renderer->GetTransform().LocalToWorldMatrix();
    bool placed = false;
    for (std::size_t i = 0; i < mesh->subMeshes.size(); ++i) {
      const std::shared_ptr<Material> material = renderer->SubMeshMaterial(static_cast<int>(i));
      if (!material || material->Shader() == "circle_fade") continue;
      // Chosen per material, so one mesh can be split between the passes: a sub-mesh with alpha
      // 0.5 is drawn only when `transparent` is true, one with alpha 1 only when it is false.
      if ((material->GetColor().a < 1.0f) != transparent) continue;
      // The matrices are the same for the whole renderer, so they are set once, and not at all if
      // no sub-mesh belongs to this pass.
      if (!placed) {
        program.Set("model", model);
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven
        // scaling, where the model matrix itself would tilt them.
        if (lit) program.Set("normalMatrix", glm::transpose(glm::inverse(model)));
        placed = true;
      }
      if (lit) {
        program.Set("color", Rgba(material->GetColor()));
        program.Set("lit", material->Shader() == "unlit" ? 0 : 1);
      }
      // The first draw of a mesh uploads it here. The local shared pointer keeps the mesh alive,
      // so its cache entry cannot be dropped meanwhile.
      GpuMeshCache::DrawSubMesh(meshes_.Get(mesh), mesh->subMeshes[i]);
    }
  }
}

void SceneDrawer::DrawSprites(World& world, const Camera& camera, const glm::mat4& viewProjection) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const SpriteRenderer* sprite : world.FindAll<SpriteRenderer>()) {
    if (!sprite->IsVisible()) continue;
    const glm::mat4 placement = sprite->FacingMatrix(camera.GetTransform());
    std::array<glm::vec3, 4> corners;
    const std::array<glm::vec2, 4> local = {glm::vec2(-0.5f, -0.5f), glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 0.5f),
                                            glm::vec2(0.5f, -0.5f)};
    for (std::size_t i = 0; i < 4; ++i) corners[i] = glm::vec3(placement * glm::vec4(local[i], 0.0f, 1.0f));
    batch_.AddQuad(corners, kQuadUvs, Rgba(sprite->GetColor()));
    // Sprites may differ in texture, so each is flushed on its own, in the order FindAll gives
    // them.
    effects_.Begin(viewProjection, textures_.Sprite(world, sprite->Sprite()));
    batch_.Flush();
  }
}

void SceneDrawer::DrawTrails(World& world, const Camera& camera, const glm::mat4& viewProjection) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const glm::vec3 eye = camera.GetTransform().Position();
  for (const TrailRenderer* trail : world.FindAll<TrailRenderer>()) {
    if (!trail->IsVisible() || trail->Points().empty()) continue;
    std::vector<glm::vec3> points;
    for (const TrailPoint& point : trail->Points()) points.push_back(point.position);
    // The ribbon reaches the object itself, not only the last point it laid.
    const glm::vec3 head = trail->GetTransform().Position();
    if (glm::distance(head, points.back()) > 1e-4f) points.push_back(head);
    // One point makes no segment, and it would make the divisor of the fade below zero.
    if (points.size() < 2) continue;
    const glm::vec4 colour = Rgba(trail->color);
    std::vector<std::array<glm::vec3, 2>> edges;
    for (std::size_t i = 0; i < points.size(); ++i) {
      // The direction at a point runs from its previous neighbour to its next, which smooths the
      // bends; the two end points use their single neighbour.
      const glm::vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1];
      glm::vec3 side = glm::cross(along, eye - points[i]);
      const float length = glm::length(side);
      // The cross product is at right angles to both the trail and the line of sight, so the
      // ribbon turns its face to the camera. It vanishes where the trail points straight at the
      // eye or does not move; the ribbon narrows to nothing there instead of dividing by zero.
      side = length > 1e-6f ? side / length * (trail->width * 0.5f) : glm::vec3(0.0f);
      edges.push_back({points[i] - side, points[i] + side});
    }
    // The tail fades out towards the oldest point.
    const auto count = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      // With 3 points the alpha factor goes from 0 to 0.5 over the first segment and from 0.5 to 1
      // over the second. Neighbouring segments share their values, so no step shows.
      const glm::vec4 older(colour.r, colour.g, colour.b, colour.a * static_cast<float>(i) / count);
      const glm::vec4 newer(colour.r, colour.g, colour.b, colour.a * static_cast<float>(i + 1) / count);
      const QuadBatch::Vertex a{edges[i][0], {0, 0}, older};
      const QuadBatch::Vertex b{edges[i][1], {0, 1}, older};
      const QuadBatch::Vertex c{edges[i + 1][1], {1, 1}, newer};
      const QuadBatch::Vertex d{edges[i + 1][0], {1, 0}, newer};
      batch_.AddTriangle(a, b, c);
      batch_.AddTriangle(a, c, d);
    }
  }
  effects_.Begin(viewProjection, textures_.White());
  // All trails go out in one draw, since colour and fade are in the vertices; with no trails this
  // does nothing.
  batch_.Flush();
}

void SceneDrawer::DrawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection) {
  const Transform& eye = camera.GetTransform();
  const glm::vec3 right = eye.Right();
  const glm::vec3 up = eye.Up();
  for (const ParticleSystem* system : world.FindAll<ParticleSystem>()) {
    if (!system->IsActiveAndEnabled() || system->Particles().empty()) continue;
    for (const Particle& particle : system->Particles()) {
      // Offsets use the camera's own axes, so particles lie parallel to the view plane. Half the
      // size each way makes a quad `size` wide and high.
      const glm::vec3 across = right * (particle.size * 0.5f);
      const glm::vec3 high = up * (particle.size * 0.5f);
      const glm::vec3 at = particle.position;
      batch_.AddQuad({at - across - high, at - across + high, at + across + high, at + across - high}, kQuadUvs,
                     Rgba(particle.color));
    }
    if (system->blend == ParticleBlend::Additive) {
      // Adds the particle's colour, scaled by its alpha, to what is there, so overlaps brighten
      // whatever their order.
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    effects_.Begin(viewProjection, textures_.White(), true);
    // Flushed per system because the blend mode can change with the next one.
    batch_.Flush();
  }
}

}  // namespace platform
