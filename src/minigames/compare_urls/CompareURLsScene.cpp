#include "minigames/compare_urls/CompareURLsScene.h"

#include <array>
#include <string>

#include "minigames/common/PlayerCharacter.h"
#include "minigames/common/SceneKit.h"
#include "minigames/compare_urls/AddressTable.h"
#include "minigames/compare_urls/CompareURLs.h"
#include "names/Palette.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/BoxCollider2D.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "names/GameNames.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::AnimClip;
using eng::AnimTrack;
using eng::Ease;
using eng::Object;
using eng::Vec2;
using eng::Vec3;

// Only used at an illegal level.
constexpr float kDefaultTimeLimit = 7;

// World layout (units; the camera at the origin shows x -9.6..9.6, y -5.4..5.4). The corridor's back
// wall meets the floor at y -3.5 (bg/compare_urls.svg, y 890); the doors stand on that line.
constexpr std::array<float, 2> kDoorX{-4.7f, 4.7f};
constexpr float kDoorY = -1.25f;
constexpr float kFloorY = -3.5f;
// From door_frame.svg (420x450): the opening, where the room, the leaf and the enemy go.
constexpr Vec2 kFrameSize{420, 450};
constexpr float kOpeningLeft = 60, kOpeningTop = 46, kOpeningWidth = 300, kOpeningHeight = 404;
// The leaf turns on the hinge at the opening's outer edge, so the two doors open away from the middle.
constexpr float kOpenLeafScale = 0.14f;

// The plates hang on the wall above the doors, below the band where the run's instruction caption
// shows as the round starts, so the addresses can be read from the first frame.
constexpr float kPlateY = 174;  // canvas pixels from the centre
constexpr Vec2 kPlateSize{800, 128};
constexpr Vec2 kAddressSize{740, 96};
constexpr int kAddressFontSize = 40;

// The note between the doors says what to do.
constexpr Vec2 kNoteAt{0, -5};
constexpr Vec2 kNoteSize{460, 170};
constexpr int kNoteFontSize = 36;

// The character waits in front, between the doors, and walks up to a threshold, smaller as it goes.
// Its body (480 pixels high) has its centre 2.4 units above its feet at scale 1.
constexpr float kPlayerScale = 0.72f;
constexpr Vec3 kPlayerAt{0, -4.9f + 2.4f * kPlayerScale, 0};
constexpr float kInDoorScale = 0.52f;
constexpr float kThresholdY = kFloorY + 2.4f * kInDoorScale;

// The enemy (enemy.svg, 260x380) stands on the floor of the opened room; the marks float over it.
constexpr float kEnemyScale = 0.8f;
constexpr float kEnemyY = kFloorY + 1.9f * kEnemyScale;
constexpr Vec3 kMarkInEnemy{0, -0.05f - kEnemyY, 0};
constexpr float kMarkScale = 1;

// Sorting orders of the world layer.
constexpr int kRoomOrder = 1;
constexpr int kEnemyOrder = 2;
constexpr int kLeafOrder = 3;
constexpr int kFrameOrder = 4;
constexpr int kPlayerOrder = 10;
constexpr int kMarkOrder = 20;

Vec3 OpeningCentre() {
  const Vec2 c = SceneKit::SpriteRectCentre(kFrameSize, kOpeningLeft, kOpeningTop, kOpeningWidth, kOpeningHeight);
  return {c.x, c.y, 0};
}

// ---- the doors -------------------------------------------------------------------------------------

struct DoorParts {
  Object* door;
  Object* hinge;
  eng::SpriteRenderer* room;
};

DoorParts BuildDoor(SceneKit& kit, int side) {
  eng::World& world = kit.world();
  const float outward = side == 0 ? -1.0f : 1.0f;
  Object& door = world.CreateObject(side == 0 ? CompareURLs::kDoorLeft : CompareURLs::kDoorRight);
  door.localPosition = {kDoorX[static_cast<size_t>(side)], kDoorY, 0};

  const Vec3 opening = OpeningCentre();
  eng::SpriteRenderer& room =
      kit.Sprite("Room", &door, "sprites/compare_urls/room.svg", opening, 1, kRoomOrder);
  room.flipX = side == 1;

  Object& hinge = world.CreateObject("Hinge", &door);
  hinge.localPosition = opening + Vec3{outward * kOpeningWidth / 200, 0, 0};
  eng::SpriteRenderer& leaf =
      kit.Sprite("Leaf", &hinge, "sprites/compare_urls/door_leaf.svg", {-outward * kOpeningWidth / 200, 0, 0}, 1, kLeafOrder);
  leaf.flipX = side == 1;  // the knob away from the hinge
  kit.Sprite("Frame", &door, "sprites/compare_urls/door_frame.svg", {0, 0, 0}, 1, kFrameOrder);

  // Picking hits the doorway and the plate above it.
  auto& frameArea = door.AddComponent<eng::BoxCollider2D>();
  frameArea.size = {kFrameSize.x / 100, kFrameSize.y / 100};
  auto& plateArea = door.AddComponent<eng::BoxCollider2D>();
  plateArea.size = {kPlateSize.x / 100, kPlateSize.y / 100};
  plateArea.offset = {0, kPlateY / 100 - kDoorY};
  return {&door, &hinge, &room};
}

eng::Button& BuildPlate(SceneKit& kit, eng::Object& canvas, int side) {
  const Vec2 at{kDoorX[static_cast<size_t>(side)] * 100, kPlateY};
  eng::Button& plate = kit.Button(side == 0 ? "PlateLeft" : "PlateRight", canvas,
                                  eng::Sprite::Load("sprites/compare_urls/plate.svg"),
                                  eng::Sprite::Load("sprites/compare_urls/plate_pressed.svg"), at, kPlateSize);
  // The label is the plate's first child: the controller reads the address there.
  eng::Text& address = kit.Label("Address", plate.object(), "", kAddressFontSize, palette::Ink, {0, 2}, kAddressSize);
  address.wrap = false;
  return plate;
}

eng::Object& BuildNote(SceneKit& kit, eng::Object& canvas) {
  eng::Image& note = kit.Picture("Note", canvas, "sprites/compare_urls/note.svg", kNoteAt, kNoteSize);
  note.object().AddComponent<eng::CanvasGroup>();
  kit.Label("Text", note.object(), N_("Which site is real?\nTap its door"), kNoteFontSize, palette::Ink, {0, -8},
            {kNoteSize.x - 40, kNoteSize.y - 40});
  return note.object();
}

// ---- the enemy and the marks -------------------------------------------------------------------------

struct EnemyParts {
  Object* holder;  // moved to the chosen door as the character sets off
  Object* tick;
  eng::Animator* animator;
};

EnemyParts BuildEnemy(SceneKit& kit) {
  eng::World& world = kit.world();
  Object& holder = world.CreateObject("Enemy");
  holder.localPosition = {kDoorX[0], kEnemyY, 0};
  Object& body =
      kit.Sprite("EnemyBody", &holder, "sprites/compare_urls/enemy.svg", {0, 0, 0}, kEnemyScale, kEnemyOrder).object();
  Object& cross = kit.Sprite("Cross", &holder, "sprites/ui/cross.svg", kMarkInEnemy, kMarkScale, kMarkOrder).object();
  Object& tick = kit.Sprite("Tick", &holder, "sprites/ui/check.svg", kMarkInEnemy, kMarkScale, kMarkOrder).object();
  body.SetActive(false);
  cross.SetActive(false);
  tick.SetActive(false);

  // Out from behind the opened door: up from the floor with a bounce, then the cross.
  auto& animator = holder.AddComponent<eng::Animator>();
  const Vec3 mark{kMarkScale, kMarkScale, 1};
  const Vec3 full{kEnemyScale, kEnemyScale, 1};
  const Vec3 crouched{kEnemyScale * 0.3f, kEnemyScale * 0.3f, 1};
  animator.OnTrigger(CompareURLs::kActive,
                     AnimClip{{AnimTrack::Show(&body, true, 0.35f),
                               AnimTrack::Move(&body, {0, -0.9f, 0}, {0, 0, 0}, 0.35f, Ease::OutQuad, 0.35f),
                               AnimTrack::Scale(&body, crouched, full, 0.4f, Ease::OutBack, 0.35f),
                               AnimTrack::Show(&cross, true, 0.7f),
                               AnimTrack::Scale(&cross, {0, 0, 1}, mark, 0.3f, Ease::OutBack, 0.7f)}});
  return {&holder, &tick, &animator};
}

// ---- the character ---------------------------------------------------------------------------------

struct WalkParts {
  Object* player;
  Object* gait;    // bobs up and sways one way...
  Object* stride;  // ...and this one brings it back, so the loop has no jump
  Object* note;
  EnemyParts enemy;
};

// Through door `side`: the door swings open, the character walks up to it and into the room.
AnimClip WalkClip(const WalkParts& p, const DoorParts& door, int side) {
  const Vec3 threshold{kDoorX[static_cast<size_t>(side)], kThresholdY, 0};
  const Vec3 full{kPlayerScale, kPlayerScale, 1};
  const Vec3 small{kInDoorScale, kInDoorScale, 1};
  return AnimClip{{AnimTrack::Move(p.enemy.holder, {kDoorX[static_cast<size_t>(side)], kEnemyY, 0},
                                   {kDoorX[static_cast<size_t>(side)], kEnemyY, 0}, 0),
                   AnimTrack::Scale(door.hinge, {1, 1, 1}, {kOpenLeafScale, 1, 1}, 0.35f, Ease::OutQuad),
                   AnimTrack::Fade(p.note, 1, 0, 0.25f, Ease::OutQuad),
                   AnimTrack::Move(p.player, kPlayerAt, threshold, 0.95f, Ease::InOutQuad, 0.15f),
                   AnimTrack::Scale(p.player, full, small, 0.95f, Ease::InOutQuad, 0.15f),
                   AnimTrack::Fade(p.player, 1, 0, 0.3f, Ease::InQuad, 0.95f)}};
}

AnimClip GaitClip(const WalkParts& p) {
  constexpr float kStep = 0.18f;
  AnimClip clip{{AnimTrack::Move(p.gait, {0, 0, 0}, {0, 0.14f, 0}, kStep, Ease::OutQuad),
                 AnimTrack::Rotate(p.gait, -4, 4, kStep, Ease::OutQuad),
                 AnimTrack::Move(p.stride, {0, 0, 0}, {0, -0.14f, 0}, kStep, Ease::InQuad, kStep),
                 AnimTrack::Rotate(p.stride, 0, -8, kStep, Ease::InQuad, kStep)}};
  clip.loop = true;
  return clip;
}

PlayerCharacter& BuildPlayer(SceneKit& kit, CompareURLs& game, WalkParts& parts, const std::array<DoorParts, 2>& doors) {
  eng::World& world = kit.world();
  PlayerCharacter& character = PlayerCharacter::Build(kit, kPlayerAt, kPlayerScale, kPlayerOrder);
  Object& player = character.object();
  player.AddComponent<eng::CanvasGroup>();  // fades the whole figure as it goes through the door

  // The walk bobs the figure inside the player, so the walk itself can move and scale the root.
  Object& gait = world.CreateObject("Gait", &player);
  Object& stride = world.CreateObject("Stride", &gait);
  for (const eng::Ref<eng::SpriteRenderer>& part : {character.body, character.leftHand, character.rightHand}) {
    if (eng::SpriteRenderer* renderer = part.get()) renderer->object().SetParent(&stride, false);
  }
  game.body = character.body;
  game.leftHand = character.leftHand;
  game.rightHand = character.rightHand;

  parts.player = &player;
  parts.gait = &gait;
  parts.stride = &stride;

  auto& animator = player.AddComponent<eng::Animator>();
  for (int side = 0; side < 2; ++side) {
    const char* trigger = side == 0 ? CompareURLs::kLeft : CompareURLs::kRight;
    animator.OnTrigger(trigger, WalkClip(parts, doors[static_cast<size_t>(side)], side));
    animator.OnTrigger(trigger, GaitClip(parts));
  }
  const Vec3 mark{kMarkScale, kMarkScale, 1};
  animator.OnTrigger(CompareURLs::kGenuine,
                     AnimClip{{AnimTrack::Show(parts.enemy.tick, true, 0.55f),
                               AnimTrack::Scale(parts.enemy.tick, {0, 0, 1}, mark, 0.3f, Ease::OutBack, 0.55f)}});
  game.animator = &animator;
  return character;
}

}  // namespace

void BuildCompareURLsScene(eng::World& world) {
  SceneKit kit(world);
  kit.Scenery("sprites/bg/compare_urls.svg");

  auto& game = kit.Controller<CompareURLs>("Compare URLs", kDefaultTimeLimit);
  game.links = compare_urls::LoadAddressTable();

  const std::array<DoorParts, 2> doors{BuildDoor(kit, 0), BuildDoor(kit, 1)};
  game.room1 = doors[0].room;
  game.room2 = doors[1].room;

  eng::Canvas& canvas = kit.Canvas("CompareURLsCanvas");
  game.canvas = &canvas;
  for (int side = 0; side < 2; ++side) game.buttons[static_cast<size_t>(side)] = &BuildPlate(kit, canvas.object(), side);

  WalkParts parts{};
  parts.note = &BuildNote(kit, canvas.object());
  parts.enemy = BuildEnemy(kit);
  game.enemyAnimator = parts.enemy.animator;
  BuildPlayer(kit, game, parts, doors);
}
