/*
 * Turns the JSON document of a behaviour tree into a UBehaviorTree asset. LoadBehaviorTree imports
 * the blackboard first, then hands the root value to a FBehaviorTreeReader, whose ReadNode looks
 * at "Type" and calls the method for that kind of node; those with children call ReadNode again,
 * so the nodes are built from the leaves up. The methods share one FContentReader, which gathers
 * the errors, and pass down a field path that says where an error is. A broken part gives null or
 * false, but reading often goes on beside it, so that one load can report several errors. The
 * asset is created once the whole document has been read without errors.
 */
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeTaskParams.h"
#include "engine/ai/BlackboardData.h"
#include "engine/content/ContentLoaders.h"
#include "engine/content/ContentPath.h"
#include "engine/content/ContentReader.h"
#include "engine/object/ObjectGlobals.h"

// A behaviour tree: {"Kind": "BehaviorTree", "Blackboard": blackboard path, "Root": node}, where a node is
//   {"Type": "Sequence" or "Selector", "Children": [nodes]},
//   {"Type": "Task", "Task": registered task name, "Params": {...}},
//   {"Type": "Service", "Task": registered task name, "Params": {...}, "Interval": seconds (0.5), "Child":
//   node}, or
//   {"Type": "BlackboardCondition", "Key": key name, "Condition": "IsSet", "IsNotSet", ">", ">=", "<", "<=",
//    "==" or "!=", "Value": number (comparisons only), "AbortMode": "None", "Self", "LowerPriority" or
//    "Both" (None when left out), "Child": node}.
// The task of a task or service node checks its "Params" as the tree loads.
namespace
{
// A row of ConditionNames. ReadConditionName hands out pointers to these rows, which stay valid
// because the table has static storage.
struct FConditionName
{
    const char* Text;
    EBlackboardCondition Condition;
};

struct FAbortModeName
{
    const char* Text;
    EBTFlowAbortMode Mode;
};

// The error message in ReadAbortMode spells these names out by hand, so a new row needs a change
// there too.
constexpr FAbortModeName AbortModeNames[] = {{"None", EBTFlowAbortMode::None},
                                             {"Self", EBTFlowAbortMode::Self},
                                             {"LowerPriority", EBTFlowAbortMode::LowerPriority},
                                             {"Both", EBTFlowAbortMode::Both}};

// A service runs this often unless its node says otherwise.
constexpr float DefaultServiceInterval = 0.5f;

// IsSet and IsNotSet take no "Value", the other six need one (see ReadComparedValue). The list in
// ReadConditionName's error message is written by hand and has to follow this table.
constexpr FConditionName ConditionNames[] = {
    {"IsSet", EBlackboardCondition::IsSet}, {"IsNotSet", EBlackboardCondition::IsNotSet},
    {">", EBlackboardCondition::Greater},   {">=", EBlackboardCondition::GreaterOrEqual},
    {"<", EBlackboardCondition::Less},      {"<=", EBlackboardCondition::LessOrEqual},
    {"==", EBlackboardCondition::Equal},    {"!=", EBlackboardCondition::NotEqual},
};

// Reads the nodes of one document. A node owns the nodes below it, so giving up on a half-read
// branch frees what was already built of it.
class FBehaviorTreeReader
{
public:
    FBehaviorTreeReader(FContentReader& InReader, const UBlackboardData* InBlackboard)
        : Reader(InReader), Blackboard(InBlackboard)
    {
    }

    // Null when the node (or one below it) is broken; the reader then holds the errors.
    std::unique_ptr<FBTNode> ReadNode(const nlohmann::json& Value, const FString& Field);

private:
    std::unique_ptr<FBTNode> ReadComposite(EBTCompositeKind Kind, const nlohmann::json& Value,
                                           const FString& Field);
    std::unique_ptr<FBTNode> ReadTask(const nlohmann::json& Value, const FString& Field);
    std::unique_ptr<FBTNode> ReadService(const nlohmann::json& Value, const FString& Field);
    // The node's registered task, with its "Params" checked; null when either is broken.
    const FBehaviorTreeTask* ReadTaskAndParams(const nlohmann::json& Value, const FString& Field,
                                               nlohmann::json& OutParams);
    // OutMode is written only when the field is there and valid; the caller sets the default
    // beforehand.
    bool ReadAbortMode(const nlohmann::json& Value, const FString& Field, EBTFlowAbortMode& OutMode);
    std::unique_ptr<FBTNode> ReadCondition(const nlohmann::json& Value, const FString& Field);
    // Null when the text is missing, unreadable or unknown; otherwise a row of ConditionNames.
    const FConditionName* ReadConditionName(const nlohmann::json& Value, const FString& Field);
    // OutType is written only on success, when the key was found on the blackboard.
    bool ReadConditionKey(const nlohmann::json& Value, const FString& Field, FName& OutKey,
                          EBlackboardKeyType& OutType);
    // True without touching OutValue for IsSet and IsNotSet, which compare nothing.
    bool ReadComparedValue(const nlohmann::json& Value, const FString& Field, EBlackboardCondition Condition,
                           EBlackboardKeyType KeyType, double& OutValue);

    FContentReader& Reader;
    // Null when the document names none; a BlackboardCondition node then fails to load.
    const UBlackboardData* Blackboard;
};

std::unique_ptr<FBTNode> FBehaviorTreeReader::ReadNode(const nlohmann::json& Value, const FString& Field)
{
    FString Type;
    // Value must be known to be an object before a member is looked up in it.
    const nlohmann::json* TypeValue =
        Reader.ExpectObject(Value, Field) ? Reader.Require(Value, Field, "Type") : nullptr;
    if (!TypeValue || !Reader.Import(*TypeValue, JoinField(Field, "Type"), Type))
    {
        return nullptr;
    }
    // Type names are matched with their case: "sequence" falls through to the error at the end.
    if (Type.Equals("Sequence", ESearchCase::CaseSensitive))
    {
        return ReadComposite(EBTCompositeKind::Sequence, Value, Field);
    }
    if (Type.Equals("Selector", ESearchCase::CaseSensitive))
    {
        return ReadComposite(EBTCompositeKind::Selector, Value, Field);
    }
    if (Type.Equals("Task", ESearchCase::CaseSensitive))
    {
        return ReadTask(Value, Field);
    }
    if (Type.Equals("Service", ESearchCase::CaseSensitive))
    {
        return ReadService(Value, Field);
    }
    if (Type.Equals("BlackboardCondition", ESearchCase::CaseSensitive))
    {
        return ReadCondition(Value, Field);
    }
    Reader.Fail(JoinField(Field, "Type"), "unknown node type '" + Type +
                                              "' (Sequence, Selector, Task, Service or BlackboardCondition)");
    return nullptr;
}

std::unique_ptr<FBTNode> FBehaviorTreeReader::ReadComposite(EBTCompositeKind Kind,
                                                            const nlohmann::json& Value, const FString& Field)
{
    // The result is not needed here: an unknown field leaves its error in the reader, and
    // LoadBehaviorTree refuses the document for it even though this node is built.
    Reader.ExpectFields(Value, Field, {"Type", "Children"});
    const FString ChildrenField = JoinField(Field, "Children");
    const nlohmann::json* Children = Reader.Require(Value, Field, "Children");
    if (Children && !Children->is_array())
    {
        Reader.Fail(ChildrenField, "expected an array of nodes, got " + DescribeJsonType(*Children));
        return nullptr;
    }
    TArray<std::unique_ptr<FBTNode>> Nodes;
    // Goes on after a broken child, so the errors of its later siblings are reported too. The
    // index becomes part of the path: the third child is read as "Children[2]".
    for (size_t Index = 0; Children && Index < Children->size(); ++Index)
    {
        Nodes.Add(ReadNode((*Children)[Index], ChildrenField + FString::Printf("[%zu]", Index)));
    }
    // One null child discards the whole composite, because FBTCompositeNode dereferences its
    // children unchecked. An empty array passes: such a Sequence succeeds at once and such a
    // Selector fails at once.
    if (!Children || Nodes.ContainsByPredicate([](const std::unique_ptr<FBTNode>& Node) { return !Node; }))
    {
        return nullptr;
    }
    return std::make_unique<FBTCompositeNode>(Kind, std::move(Nodes));
}

// The returned pointer belongs to the task registry; the callers copy the task into their node.
const FBehaviorTreeTask* FBehaviorTreeReader::ReadTaskAndParams(const nlohmann::json& Value,
                                                                const FString& Field,
                                                                nlohmann::json& OutParams)
{
    const nlohmann::json* TaskValue = Reader.Require(Value, Field, "Task");
    const FString TaskField = JoinField(Field, "Task");
    FName TaskName;
    if (!TaskValue || !Reader.Import(*TaskValue, TaskField, TaskName))
    {
        return nullptr;
    }
    const FBehaviorTreeTask* Task = FBehaviorTreeTasks::Find(TaskName);
    if (!Task)
    {
        Reader.Fail(TaskField, "no behaviour-tree task '" + TaskName.ToString() + "' is registered");
        return nullptr;
    }
    const FString ParamsField = JoinField(Field, "Params");
    const auto Params = Value.find("Params");
    if (Params != Value.end() && !Reader.ExpectObject(*Params, ParamsField))
    {
        return nullptr;
    }
    // Left-out parameters become an empty object, so the task's check and its later calls get an
    // object either way.
    OutParams = Params != Value.end() ? *Params : nlohmann::json::object();
    // Checks OutParams, the copy that the node will keep, rather than the value in the document.
    FBehaviorTreeTaskParams Checked(Reader, OutParams, ParamsField, Blackboard);
    // A task without a Check accepts whatever parameters it is given.
    return !Task->Check || Task->Check(Checked) ? Task : nullptr;
}

std::unique_ptr<FBTNode> FBehaviorTreeReader::ReadTask(const nlohmann::json& Value, const FString& Field)
{
    // Kept for later instead of returning at once, so that a wrong task or parameter is reported
    // along with an unknown field.
    const bool bFieldsKnown = Reader.ExpectFields(Value, Field, {"Type", "Task", "Params"});
    nlohmann::json Params;
    const FBehaviorTreeTask* Task = ReadTaskAndParams(Value, Field, Params);
    if (!Task || !bFieldsKnown)
    {
        return nullptr;
    }
    // Task is copied and Params moved in, so the node does not depend on the document once it is
    // loaded.
    return std::make_unique<FBTTaskNode>(*Task, std::move(Params));
}

std::unique_ptr<FBTNode> FBehaviorTreeReader::ReadService(const nlohmann::json& Value, const FString& Field)
{
    const bool bFieldsKnown =
        Reader.ExpectFields(Value, Field, {"Type", "Task", "Params", "Interval", "Child"});
    nlohmann::json Params;
    const FBehaviorTreeTask* Task = ReadTaskAndParams(Value, Field, Params);
    float Interval = DefaultServiceInterval;
    bool bIntervalRead = true;
    if (const auto IntervalValue = Value.find("Interval"); IntervalValue != Value.end())
    {
        const FString IntervalField = JoinField(Field, "Interval");
        // Fail returns false, which makes the whole expression false. With "Interval": 0 the
        // import succeeds, 0 > 0 does not hold, and the service is refused; at 0 or below,
        // FBTServiceNode::TickService would find the task due at every tick.
        bIntervalRead =
            Reader.Import(*IntervalValue, IntervalField, Interval) &&
            (Interval > 0.0f || Reader.Fail(IntervalField, FString::Printf("%g must be above 0", Interval)));
    }
    const nlohmann::json* ChildValue = Reader.Require(Value, Field, "Child");
    // The child is read even when the service itself is already known to be broken, to collect the
    // errors below it.
    std::unique_ptr<FBTNode> Child = ChildValue ? ReadNode(*ChildValue, JoinField(Field, "Child")) : nullptr;
    if (!Task || !bFieldsKnown || !bIntervalRead || !Child)
    {
        return nullptr;
    }
    return std::make_unique<FBTServiceNode>(*Task, std::move(Params), Interval, std::move(Child));
}

std::unique_ptr<FBTNode> FBehaviorTreeReader::ReadCondition(const nlohmann::json& Value, const FString& Field)
{
    const bool bFieldsKnown =
        Reader.ExpectFields(Value, Field, {"Type", "Key", "Condition", "Value", "AbortMode", "Child"});
    FName Key;
    // Only a placeholder: the type is used after ReadConditionKey has succeeded and replaced it.
    EBlackboardKeyType KeyType = EBlackboardKeyType::Float;
    const bool bKeyRead = ReadConditionKey(Value, Field, Key, KeyType);
    const FConditionName* Condition = ReadConditionName(Value, Field);
    // Stays 0 for IsSet and IsNotSet, where the node answers before it looks at its value.
    double Compared = 0.0;
    // The order matters: Condition may be null and KeyType is meaningless until both reads have
    // succeeded. bValueRead therefore also vouches for the key and for Condition, which is
    // dereferenced below when the node is made.
    const bool bValueRead =
        bKeyRead && Condition && ReadComparedValue(Value, Field, Condition->Condition, KeyType, Compared);
    EBTFlowAbortMode AbortMode = EBTFlowAbortMode::None;
    const bool bAbortModeRead = ReadAbortMode(Value, Field, AbortMode);
    const nlohmann::json* ChildValue = Reader.Require(Value, Field, "Child");
    std::unique_ptr<FBTNode> Child = ChildValue ? ReadNode(*ChildValue, JoinField(Field, "Child")) : nullptr;
    if (!bFieldsKnown || !bValueRead || !bAbortModeRead || !Child)
    {
        return nullptr;
    }
    return std::make_unique<FBTBlackboardConditionNode>(Key, Condition->Condition, Compared, AbortMode,
                                                        std::move(Child));
}

bool FBehaviorTreeReader::ReadAbortMode(const nlohmann::json& Value, const FString& Field,
                                        EBTFlowAbortMode& OutMode)
{
    const auto ModeValue = Value.find("AbortMode");
    if (ModeValue == Value.end())
    {
        // Left out is not an error: OutMode keeps the None that ReadCondition put there.
        return true;
    }
    const FString ModeField = JoinField(Field, "AbortMode");
    FString Text;
    if (!Reader.Import(*ModeValue, ModeField, Text))
    {
        return false;
    }
    for (const FAbortModeName& Name : AbortModeNames)
    {
        if (Text.Equals(Name.Text, ESearchCase::CaseSensitive))
        {
            OutMode = Name.Mode;
            return true;
        }
    }
    return Reader.Fail(ModeField, "unknown abort mode '" + Text + "' (None, Self, LowerPriority or Both)");
}

const FConditionName* FBehaviorTreeReader::ReadConditionName(const nlohmann::json& Value,
                                                             const FString& Field)
{
    const nlohmann::json* ConditionValue = Reader.Require(Value, Field, "Condition");
    const FString ConditionField = JoinField(Field, "Condition");
    FString Text;
    if (!ConditionValue || !Reader.Import(*ConditionValue, ConditionField, Text))
    {
        return nullptr;
    }
    const FConditionName* Found = std::find_if(
        std::begin(ConditionNames), std::end(ConditionNames),
        [&Text](const FConditionName& Name) { return Text.Equals(Name.Text, ESearchCase::CaseSensitive); });
    // No match gives the end of the table, which is not a row and must not be returned.
    if (Found == std::end(ConditionNames))
    {
        Reader.Fail(ConditionField,
                    "unknown condition '" + Text + "' (IsSet, IsNotSet, >, >=, <, <=, == or !=)");
        return nullptr;
    }
    return Found;
}

bool FBehaviorTreeReader::ReadConditionKey(const nlohmann::json& Value, const FString& Field, FName& OutKey,
                                           EBlackboardKeyType& OutType)
{
    const FString KeyField = JoinField(Field, "Key");
    const nlohmann::json* KeyValue = Reader.Require(Value, Field, "Key");
    if (!KeyValue || !Reader.Import(*KeyValue, KeyField, OutKey))
    {
        return false;
    }
    // Without a blackboard there is nothing to look the key up in, so a tree with a condition has
    // to name one.
    if (!Blackboard)
    {
        return Reader.Fail(KeyField, "the tree names no blackboard");
    }
    const FBlackboard::FKey KeyID = Blackboard->GetKeyID(OutKey);
    if (KeyID == FBlackboard::InvalidKey)
    {
        return Reader.Fail(KeyField,
                           "blackboard " + Blackboard->GetName() + " has no key '" + OutKey.ToString() + "'");
    }
    // The check above comes first because the key's entry is dereferenced here.
    OutType = Blackboard->GetKey(KeyID)->KeyType;
    return true;
}

// Checks that "Value" fits the condition. ">" with "Value": 3 on a Float key gives OutValue 3.0;
// "IsSet" with "Value": 3 is refused, and so is ">" without a value.
bool FBehaviorTreeReader::ReadComparedValue(const nlohmann::json& Value, const FString& Field,
                                            EBlackboardCondition Condition, EBlackboardKeyType KeyType,
                                            double& OutValue)
{
    const FString ValueField = JoinField(Field, "Value");
    const bool bComparison =
        Condition != EBlackboardCondition::IsSet && Condition != EBlackboardCondition::IsNotSet;
    const bool bHasValue = Value.contains("Value");
    if (!bComparison)
    {
        return !bHasValue || Reader.Fail(ValueField, "only a comparison takes a value");
    }
    // Catches at load what would otherwise make the condition fail at each test in Holds. The
    // error points at "Condition", since it is the comparison that does not suit the key, whatever
    // the value.
    if (KeyType != EBlackboardKeyType::Float && KeyType != EBlackboardKeyType::Int &&
        KeyType != EBlackboardKeyType::Enum)
    {
        return Reader.Fail(JoinField(Field, "Condition"),
                           "a comparison needs a Float, Int or Enum key; the key holds a " +
                               StaticEnum<EBlackboardKeyType>()->GetNameStringByValue(int64(KeyType)));
    }
    const nlohmann::json* Compared = Reader.Require(Value, Field, "Value");
    return Compared && Reader.Import(*Compared, ValueField, OutValue);
}

bool LoadBehaviorTree(FContentReader& Reader, const FContentPath& Path, const nlohmann::json& Document,
                      FLoadedPackage& Out)
{
    Reader.ExpectFields(Document, FString(), {"Kind", "Blackboard", "Root"});
    // Read before the root, because conditions and task parameters below are checked against it.
    // It may stay null: a tree that uses no keys needs no blackboard.
    UBlackboardData* Blackboard = nullptr;
    if (const auto BlackboardValue = Document.find("Blackboard"); BlackboardValue != Document.end())
    {
        Reader.Import(*BlackboardValue, "Blackboard", Blackboard);
    }
    const nlohmann::json* RootValue = Reader.Require(Document, FString(), "Root");
    std::unique_ptr<FBTNode> Root =
        RootValue ? FBehaviorTreeReader(Reader, Blackboard).ReadNode(*RootValue, "Root") : nullptr;
    // Asks the reader rather than testing Root: an unknown field in the document or in a composite
    // leaves a complete tree behind and still has to stop the load. Returning here also means that
    // no asset is created for a broken document.
    if (Reader.HasErrors())
    {
        return false;
    }
    UBehaviorTree* Tree =
        NewObject<UBehaviorTree>(nullptr, UBehaviorTree::StaticClass(), FName(Path.AssetName), RF_Public);
    Tree->BlackboardAsset = Blackboard;
    // The tree takes over the root and, through it, all the nodes.
    Tree->SetRootNode(std::move(Root));
    Out.Asset = Tree;
    return true;
}
} // namespace

IMPLEMENT_CONTENT_LOADER(BehaviorTree, &LoadBehaviorTree)
