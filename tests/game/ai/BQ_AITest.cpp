#include "game/ai/BQ_AI.h"
#include "engine/object/Property.h"
#include "tests/game/ai/GameAIWorldTest.h"

namespace
{
class GameAIRobotSettings : public FGameAIWorldTest
{
};

TEST_F(GameAIRobotSettings, ARobotPlacedWithoutEditsPatrolsAtRandomAndTakesPartInEverything)
{
    const ABQ_AI* Robot = Spawn<ABQ_AI>();
    EXPECT_TRUE(Robot->squad.IsNone());
    EXPECT_TRUE(Robot->areas.IsEmpty());
    EXPECT_FALSE(Robot->usePathOrder);
    EXPECT_EQ(Robot->pathIndex, 0);
    EXPECT_TRUE(Robot->trackPlayer);
    EXPECT_TRUE(Robot->activateSearchZone);
    EXPECT_EQ(Cast<IGenericTeamAgentInterface>(Robot)->GetGenericTeamId(), FGenericTeamId(2));
}

struct FSettingAccess
{
    const char* Name;
    EPropertyFlags Flags;
};

TEST_F(GameAIRobotSettings, LevelDesignersEditEveryReflectedSettingAndBlueprintsSomeOfThem)
{
    const FSettingAccess Settings[] = {
        {"areas", UP::EditAnywhere | UP::BlueprintReadWrite},
        {"squad", UP::EditAnywhere | UP::BlueprintReadWrite},
        {"usePathOrder", UP::EditAnywhere},
        {"activateSearchZone", UP::EditAnywhere},
        {"trackPlayer", UP::EditAnywhere | UP::BlueprintReadOnly},
    };
    for (const FSettingAccess& Setting : Settings)
    {
        const FProperty* Property = ABQ_AI::StaticClass()->FindPropertyByName(FName(Setting.Name));
        ASSERT_NE(Property, nullptr) << Setting.Name;
        constexpr EPropertyFlags Access = CPF_Edit | CPF_EditConst | CPF_DisableEditOnInstance |
                                          CPF_BlueprintVisible | CPF_BlueprintReadOnly;
        EXPECT_EQ(Property->GetPropertyFlags() & Access, Setting.Flags) << Setting.Name;
    }
    EXPECT_EQ(ABQ_AI::StaticClass()->FindPropertyByName(FName("pathIndex")), nullptr);
}
} // namespace
