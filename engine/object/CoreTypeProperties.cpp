/*
 * Reads vectors, rotators, quaternions, colours and transforms from JSON. The importers of plain
 * number types copy the current value into local doubles, let ImportNumberFields overwrite those
 * that content supplies, and assign Out only once everything has succeeded, so a failed import
 * leaves the old value whole. FTransform follows the same rule but imports its three parts through
 * ImportOptionalField. Failures are reported through the context and returned as false.
 */
#include "engine/object/CoreTypeProperties.h"

#include "engine/core/TextEscape.h"

namespace
{
// A number of one of the fields, which the core types keep in single precision.
bool ImportFieldNumber(const nlohmann::ordered_json& Value, double& Out, FPropertyImportContext& Context)
{
    float Single = 0.0f;
    if (!Value.is_number())
    {
        return FailWrongType(Context, "a number", Value);
    }
    if (!ImportFloatingPoint(Single, Value.get<double>(), Context))
    {
        return false;
    }
    // The single-precision conversion above only tests that the number can be imported as a float;
    // the caller gets the full double. FColor relies on this: 254.99999999 would round to 255 as a
    // float, but as a double it still fails the whole-number check.
    Out = Value.get<double>();
    return true;
}
} // namespace

// FieldNames and Fields are matched by position, so both lists need the same length and order.
// Fields are written one at a time, and a failure halfway leaves the earlier ones changed, which
// is why callers pass locals rather than members of the target.
bool ImportNumberFields(const nlohmann::ordered_json& Value, std::initializer_list<const char*> FieldNames,
                        std::initializer_list<double*> Fields, FPropertyImportContext& Context)
{
    const size_t Count = FieldNames.size();
    if (Value.is_array())
    {
        if (Value.size() != Count)
        {
            return Context.Fail(
                FString::Printf("expected an array of %zu numbers, got %zu", Count, Value.size()));
        }
        for (size_t Index = 0; Index < Count; ++Index)
        {
            if (!ImportFieldNumber(Value[Index], *Fields.begin()[Index], Context))
            {
                return false;
            }
        }
        return true;
    }
    if (!Value.is_object())
    {
        return FailWrongType(Context, "an array of numbers or an object of fields", Value);
    }
    for (auto It = Value.begin(); It != Value.end(); ++It)
    {
        size_t Index = 0;
        // FString comparison ignores case, so a key "x" sets X. If no name matches, Index ends at
        // Count, which the next check turns into an error.
        while (Index < Count && FString(FieldNames.begin()[Index]) != FString(It.key()))
        {
            ++Index;
        }
        if (Index == Count)
        {
            return Context.Fail(FString::Printf("unknown field '%s'", *EscapeText(It.key())));
        }
        if (!ImportFieldNumber(It.value(), *Fields.begin()[Index], Context))
        {
            return false;
        }
    }
    return true;
}

namespace
{
template <class TVec>
bool ImportVector3(TVec& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
{
    // Starting from the current value lets an object set only some fields: {"Z": 5} applied to (1,
    // 2, 3) gives (1, 2, 5).
    double X = Out.X, Y = Out.Y, Z = Out.Z;
    if (!ImportNumberFields(Value, {"X", "Y", "Z"}, {&X, &Y, &Z}, Context))
    {
        return false;
    }
    Out = FVector(float(X), float(Y), float(Z));
    return true;
}

bool ImportRotator(FRotator& Out, const nlohmann::ordered_json& Value, FPropertyImportContext& Context)
{
    double Pitch = Out.Pitch, Yaw = Out.Yaw, Roll = Out.Roll;
    if (!ImportNumberFields(Value, {"Pitch", "Yaw", "Roll"}, {&Pitch, &Yaw, &Roll}, Context))
    {
        return false;
    }
    Out = FRotator(float(Pitch), float(Yaw), float(Roll));
    return true;
}

// Looks the field up without regard to case and imports it when present.
template <class T>
bool ImportOptionalField(const nlohmann::ordered_json& Object, const char* Key, T& Out,
                         FPropertyImportContext& Context)
{
    for (auto It = Object.begin(); It != Object.end(); ++It)
    {
        // The first matching key wins. A missing key is not an error: the loop runs out and Out
        // keeps the value it came in with.
        if (FString(It.key()) == FString(Key))
        {
            return ImportElement(Out, It.value(), Context, FString(".") + Key);
        }
    }
    return true;
}
} // namespace

bool TPropertyTraits<FVector>::Import(FVector& Out, const nlohmann::ordered_json& Value,
                                      FPropertyImportContext& Context)
{
    return ImportVector3(Out, Value, Context);
}

bool TPropertyTraits<FVector2D>::Import(FVector2D& Out, const nlohmann::ordered_json& Value,
                                        FPropertyImportContext& Context)
{
    double X = Out.X, Y = Out.Y;
    if (!ImportNumberFields(Value, {"X", "Y"}, {&X, &Y}, Context))
    {
        return false;
    }
    Out = FVector2D(float(X), float(Y));
    return true;
}

bool TPropertyTraits<FRotator>::Import(FRotator& Out, const nlohmann::ordered_json& Value,
                                       FPropertyImportContext& Context)
{
    return ImportRotator(Out, Value, Context);
}

bool TPropertyTraits<FQuat>::Import(FQuat& Out, const nlohmann::ordered_json& Value,
                                    FPropertyImportContext& Context)
{
    double X = Out.X, Y = Out.Y, Z = Out.Z, W = Out.W;
    if (!ImportNumberFields(Value, {"X", "Y", "Z", "W"}, {&X, &Y, &Z, &W}, Context))
    {
        return false;
    }
    // Normalizing comes after the merge with the current value, so content may give any scale: [0,
    // 0, 0, 2] becomes (0, 0, 0, 1). A partial object can therefore change fields it does not
    // name: {"X": 1} on (0, 0, 0, 1) gives about (0.707, 0, 0, 0.707).
    Out = FQuat(float(X), float(Y), float(Z), float(W)).GetNormalized();
    return true;
}

namespace
{
// Reads R, G, B and A as an array of three or four numbers or an object of channels; three numbers leave
// alpha at Opaque.
bool ImportColorChannels(const nlohmann::ordered_json& Value, double (&Channels)[4], double Opaque,
                         FPropertyImportContext& Context)
{
    double& R = Channels[0];
    double& G = Channels[1];
    double& B = Channels[2];
    double& A = Channels[3];
    if (Value.is_array() && Value.size() == 3)
    {
        // Only the three-number array resets alpha. An object without "A" takes the call below and
        // keeps the current alpha, and an array of any length other than three or four is rejected
        // there.
        A = Opaque;
        return ImportNumberFields(Value, {"R", "G", "B"}, {&R, &G, &B}, Context);
    }
    return ImportNumberFields(Value, {"R", "G", "B", "A"}, {&R, &G, &B, &A}, Context);
}
} // namespace

bool TPropertyTraits<FLinearColor>::Import(FLinearColor& Out, const nlohmann::ordered_json& Value,
                                           FPropertyImportContext& Context)
{
    double Channels[4] = {Out.R, Out.G, Out.B, Out.A};
    // Opaque is 1.0 on this type's scale, against 255 for FColor. Channels are not limited to a
    // range here, so values above 1 are accepted.
    if (!ImportColorChannels(Value, Channels, 1.0, Context))
    {
        return false;
    }
    Out = FLinearColor(float(Channels[0]), float(Channels[1]), float(Channels[2]), float(Channels[3]));
    return true;
}

bool TPropertyTraits<FColor>::Import(FColor& Out, const nlohmann::ordered_json& Value,
                                     FPropertyImportContext& Context)
{
    double Channels[4] = {double(Out.R), double(Out.G), double(Out.B), double(Out.A)};
    if (!ImportColorChannels(Value, Channels, 255.0, Context))
    {
        return false;
    }
    for (double Channel : Channels)
    {
        // The range tests must come first: they ensure that the value fits an int32 before the
        // cast. The cast drops the fraction, so 127.5 becomes 127, differs from the original and
        // is refused, while 127 passes.
        if (Channel < 0 || Channel > 255 || Channel != double(int32(Channel)))
        {
            return Context.Fail(
                FString::Printf("colour channel %g is not an integer from 0 to 255", Channel));
        }
    }
    Out = FColor(uint8(Channels[0]), uint8(Channels[1]), uint8(Channels[2]), uint8(Channels[3]));
    return true;
}

bool TPropertyTraits<FTransform>::Import(FTransform& Out, const nlohmann::ordered_json& Value,
                                         FPropertyImportContext& Context)
{
    if (!Value.is_object())
    {
        return FailWrongType(Context, "an object with Location, Rotation and Scale", Value);
    }
    // Unknown keys are rejected before anything is imported, because ImportOptionalField looks
    // only for the names it is given and would silently pass over a misspelt one.
    for (auto It = Value.begin(); It != Value.end(); ++It)
    {
        const FString Key(It.key());
        if (Key != FString("Location") && Key != FString("Rotation") && Key != FString("Scale"))
        {
            return Context.Fail(
                FString::Printf("unknown field '%s' (Location, Rotation, Scale)", *EscapeText(It.key())));
        }
    }
    // The parts start from the current transform, so one that content leaves out is kept. Rotation
    // goes through a rotator and is rebuilt from it below, even when only Location or Scale was
    // given.
    FVector Location = Out.GetLocation();
    FRotator Rotation = Out.Rotator();
    FVector Scale = Out.GetScale3D();
    if (!ImportOptionalField(Value, "Location", Location, Context) ||
        !ImportOptionalField(Value, "Rotation", Rotation, Context) ||
        !ImportOptionalField(Value, "Scale", Scale, Context))
    {
        return false;
    }
    Out = FTransform(Rotation, Location, Scale);
    return true;
}
