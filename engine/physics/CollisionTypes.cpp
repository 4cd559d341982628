/*
 * Registers the collision enums for reflection and implements the values that queries are built
 * from: the mapping between object types and channels, the response per channel, and the shapes.
 * Out-of-range input never reaches an array: conversions answer with the MAX value, reads with
 * Ignore, and writes change nothing. The Make functions clean up the sizes they are given, and
 * IsNearlyZero relies on that when it tells whether a shape has volume.
 */
#include "engine/physics/CollisionTypes.h"

#include "engine/object/Reflection.h"

IMPLEMENT_ENUM(ECollisionChannel, "/Script/Engine", UEnum::ECppForm::Regular,
               {{"ECC_WorldStatic", ECC_WorldStatic},
                {"ECC_WorldDynamic", ECC_WorldDynamic},
                {"ECC_Pawn", ECC_Pawn},
                {"ECC_Visibility", ECC_Visibility},
                {"ECC_Camera", ECC_Camera},
                {"ECC_PhysicsBody", ECC_PhysicsBody},
                {"ECC_Vehicle", ECC_Vehicle},
                {"ECC_Destructible", ECC_Destructible}})

IMPLEMENT_ENUM(ECollisionResponse, "/Script/Engine", UEnum::ECppForm::Regular,
               {{"ECR_Ignore", ECR_Ignore}, {"ECR_Overlap", ECR_Overlap}, {"ECR_Block", ECR_Block}})

IMPLEMENT_ENUM(EObjectTypeQuery, "/Script/Engine", UEnum::ECppForm::Regular,
               {{"ObjectTypeQuery1", ObjectTypeQuery1},
                {"ObjectTypeQuery2", ObjectTypeQuery2},
                {"ObjectTypeQuery3", ObjectTypeQuery3},
                {"ObjectTypeQuery4", ObjectTypeQuery4},
                {"ObjectTypeQuery5", ObjectTypeQuery5},
                {"ObjectTypeQuery6", ObjectTypeQuery6}})

IMPLEMENT_ENUM(ECanBeCharacterBase, "/Script/Engine", UEnum::ECppForm::Regular,
               {{"ECB_No", ECB_No}, {"ECB_Yes", ECB_Yes}, {"ECB_Owner", ECB_Owner}})

// A namespaced enum: written out, since its qualified name cannot form the registration's identifier.
template <> UEnum* StaticEnum<ECollisionEnabled::Type>()
{
    // Built on the first call and shared by later ones.
    static UEnum* const Built =
        ReflectionDetail::BuildEnum("ECollisionEnabled", "/Script/Engine", UEnum::ECppForm::EnumClass,
                                    {{"NoCollision", ECollisionEnabled::NoCollision},
                                     {"QueryOnly", ECollisionEnabled::QueryOnly},
                                     {"PhysicsOnly", ECollisionEnabled::PhysicsOnly},
                                     {"QueryAndPhysics", ECollisionEnabled::QueryAndPhysics}});
    return Built;
}
// Goes through StaticEnum, so registration and other callers get the same UEnum, whichever comes
// first.
static const FRegisterReflectedType
    BQ_AutoRegister_ECollisionEnabled([] { StaticEnum<ECollisionEnabled::Type>(); });

namespace
{
// The object type of each EObjectTypeQuery, in order.
constexpr ECollisionChannel ObjectTypeChannels[ObjectTypeQuery_MAX] = {
    ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn, ECC_PhysicsBody, ECC_Vehicle, ECC_Destructible,
};
} // namespace

ECollisionChannel UEngineTypes::ConvertToCollisionChannel(EObjectTypeQuery ObjectType)
{
    // ObjectTypeQuery4, at index 3, gives ECC_PhysicsBody: the table skips the visibility and
    // camera channels, so an index is not a channel number.
    return ObjectType >= 0 && ObjectType < ObjectTypeQuery_MAX ? ObjectTypeChannels[ObjectType] : ECC_MAX;
}

EObjectTypeQuery UEngineTypes::ConvertToObjectType(ECollisionChannel CollisionChannel)
{
    for (int32 Index = 0; Index < ObjectTypeQuery_MAX; ++Index)
    {
        if (ObjectTypeChannels[Index] == CollisionChannel)
        {
            return EObjectTypeQuery(Index);
        }
    }
    // Reached for channels that are no object type, such as ECC_Visibility.
    return ObjectTypeQuery_MAX;
}

FCollisionResponseContainer::FCollisionResponseContainer(ECollisionResponse DefaultResponse)
{
    SetAllChannels(DefaultResponse);
}

bool FCollisionResponseContainer::SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
    // False means that nothing changed, whether the channel is out of range or already has that
    // response.
    if (Channel < 0 || Channel >= ECC_MAX || Responses[Channel] == NewResponse)
    {
        return false;
    }
    Responses[Channel] = NewResponse;
    return true;
}

void FCollisionResponseContainer::SetAllChannels(ECollisionResponse NewResponse)
{
    for (TEnumAsByte<ECollisionResponse>& Response : Responses)
    {
        Response = NewResponse;
    }
}

ECollisionResponse FCollisionResponseContainer::GetResponse(ECollisionChannel Channel) const
{
    // Ignore is the lowest response, so an unknown channel can never cause a hit.
    return Channel >= 0 && Channel < ECC_MAX ? Responses[Channel].GetValue() : ECR_Ignore;
}

bool FCollisionResponseContainer::operator==(const FCollisionResponseContainer& Other) const
{
    for (int32 Channel = 0; Channel < ECC_MAX; ++Channel)
    {
        if (!(Responses[Channel] == Other.Responses[Channel]))
        {
            return false;
        }
    }
    return true;
}

const FCollisionResponseContainer& FCollisionResponseContainer::GetDefaultResponseContainer()
{
    // Made on first use, so it is ready even for code that runs during static initialization.
    static const FCollisionResponseContainer Default(ECR_Block);
    return Default;
}

FCollisionShape FCollisionShape::MakeSphere(float SphereRadius)
{
    // The radius fills all three components; a negative one becomes 0, a sphere without volume.
    return {ECollisionShape::Sphere, FVector(FMath::Max(0.0f, SphereRadius))};
}

FCollisionShape FCollisionShape::MakeBox(const FVector& BoxHalfExtent)
{
    // Half extents of (-10, 20, 5) become (10, 20, 5).
    return {ECollisionShape::Box, BoxHalfExtent.GetAbs()};
}

FCollisionShape FCollisionShape::MakeCapsule(float CapsuleRadius, float CapsuleHalfHeight)
{
    const float Radius = FMath::Max(0.0f, CapsuleRadius);
    // The half height includes the round ends, so it cannot be less than the radius: radius 40
    // with half height 25 becomes (40, 40, 40), in effect a sphere.
    return {ECollisionShape::Capsule, FVector(Radius, Radius, FMath::Max(Radius, CapsuleHalfHeight))};
}

bool FCollisionShape::IsNearlyZero() const
{
    switch (ShapeType)
    {
    case ECollisionShape::Box:
        // One flat side is enough: (50, 50, 0) has no volume.
        return Extent.GetMin() <= KINDA_SMALL_NUMBER;
    case ECollisionShape::Sphere:
    case ECollisionShape::Capsule:
        // X is the radius. A capsule's half height is never below it, so it needs no check, and a
        // tall capsule of radius 0 still counts as having no volume.
        return Extent.X <= KINDA_SMALL_NUMBER;
    case ECollisionShape::Line:
        break;
    }
    return true;
}
