#pragma once

#include "engine/core/Name.h"

// A key, button or axis of a keyboard, mouse or gamepad, by the platform's name ("W", "SpaceBar",
// "LeftMouseButton", "MouseX", "E_AccentAigu"). Keys compare by name, without regard to ASCII case.
struct FKey
{
    FKey() = default;
    FKey(FName InKeyName) : KeyName(InKeyName) {}
    FKey(const char* InKeyName) : KeyName(InKeyName) {}

    FName GetFName() const { return KeyName; }
    FString ToString() const { return KeyName.ToString(); }
    // One of the platform's keys (EKeys).
    bool IsValid() const;
    // Mouse movement, a stick or a trigger's travel: it has a value rather than a pressed state.
    bool IsFloatAxis() const;

    bool operator==(const FKey& Other) const { return KeyName == Other.KeyName; }
    friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

private:
    FName KeyName;
};

// The platform's keys by name. On a French layout the unshifted top row gives "Ampersand", "E_AccentAigu",
// "Quote", "Apostrophe", "LeftParantheses", "Hyphen", "E_AccentGrave", "Underscore", "C_Cedille" and
// "A_AccentGrave".
// clang-format off
#define BQ_INPUT_BUTTON_KEYS(Key) \
    Key(A) Key(B) Key(C) Key(D) Key(E) Key(F) Key(G) Key(H) Key(I) Key(J) Key(K) Key(L) Key(M) Key(N) \
    Key(O) Key(P) Key(Q) Key(R) Key(S) Key(T) Key(U) Key(V) Key(W) Key(X) Key(Y) Key(Z) \
    Key(Zero) Key(One) Key(Two) Key(Three) Key(Four) Key(Five) Key(Six) Key(Seven) Key(Eight) Key(Nine) \
    Key(SpaceBar) Key(Enter) Key(Escape) Key(Tab) Key(BackSpace) Key(LeftShift) Key(RightShift) \
    Key(LeftControl) Key(RightControl) Key(LeftAlt) Key(RightAlt) \
    Key(Up) Key(Down) Key(Left) Key(Right) \
    Key(Ampersand) Key(E_AccentAigu) Key(Quote) Key(Apostrophe) Key(LeftParantheses) Key(Hyphen) \
    Key(E_AccentGrave) Key(Underscore) Key(C_Cedille) Key(A_AccentGrave) \
    Key(LeftMouseButton) Key(RightMouseButton) Key(MiddleMouseButton) Key(ThumbMouseButton) \
    Key(ThumbMouseButton2) Key(MouseScrollUp) Key(MouseScrollDown) \
    Key(Gamepad_FaceButton_Bottom) Key(Gamepad_FaceButton_Right) Key(Gamepad_FaceButton_Left) \
    Key(Gamepad_FaceButton_Top) \
    Key(Gamepad_LeftShoulder) Key(Gamepad_RightShoulder) Key(Gamepad_LeftTrigger) \
    Key(Gamepad_RightTrigger) \
    Key(Gamepad_LeftThumbstick) Key(Gamepad_RightThumbstick) Key(Gamepad_Special_Left) \
    Key(Gamepad_Special_Right) \
    Key(Gamepad_DPad_Up) Key(Gamepad_DPad_Down) Key(Gamepad_DPad_Left) Key(Gamepad_DPad_Right)
#define BQ_INPUT_AXIS_KEYS(Key) \
    Key(MouseX) Key(MouseY) Key(MouseWheelAxis) \
    Key(Gamepad_LeftX) Key(Gamepad_LeftY) Key(Gamepad_RightX) Key(Gamepad_RightY) \
    Key(Gamepad_LeftTriggerAxis) Key(Gamepad_RightTriggerAxis)
// clang-format on

struct EKeys
{
#define BQ_DECLARE_KEY(Name) static const FKey Name;
    BQ_INPUT_BUTTON_KEYS(BQ_DECLARE_KEY)
    BQ_INPUT_AXIS_KEYS(BQ_DECLARE_KEY)
#undef BQ_DECLARE_KEY
};

// What a key did, as action bindings name it.
enum EInputEvent
{
    IE_Pressed,
    IE_Released,
};
