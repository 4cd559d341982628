#pragma once

#include "engine/ai/BehaviorTreeNodes.h"
#include "engine/object/Object.h"

class UBlackboardData;

// A behaviour tree ("BehaviorTree" content): its nodes from the root, and the blackboard its nodes use.
class UBehaviorTree : public UObject
{
    GENERATED_BODY(UBehaviorTree, UObject)

public:
    UBlackboardData* BlackboardAsset = nullptr;

    const FBTNode* GetRootNode() const { return RootNode.get(); }
    void SetRootNode(std::unique_ptr<FBTNode> NewRootNode) { RootNode = std::move(NewRootNode); }

private:
    std::unique_ptr<FBTNode> RootNode;
};
