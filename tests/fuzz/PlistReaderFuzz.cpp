// Fuzz target: property lists and the atlas string forms. A list that is read keeps within
// the depth limit and copies equal; a refused one says why and leaves nothing behind.
#include "engine/base/Log.h"
#include "engine/base/PlistReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void visit(const engine::Value& value, int depth)
{
    if (depth > engine::kMaxPlistDepth + 1) __builtin_trap(); // the reader must enforce its depth limit
    if (value.getType() == engine::Value::Type::eString) {
        engine::Rect rect;
        engine::Vec2 point;
        engine::parseRectFromString(value.asString(), rect);
        engine::parseVec2FromString(value.asString(), point);
    }
    value.asInt();
    value.asBool();
    for (const auto& entry : value.asValueMap())
        visit(entry.second, depth + 1);
    for (const auto& child : value.asValueVector())
        visit(child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::getenv("HOPLARK_FUZZ_LOG")) engine::setLogSink([](const char*) {}); // log lines only when asked
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Value root;
    std::string error;
    if (engine::readPlistFromData(reinterpret_cast<const char*>(data), size, root, &error)) {
        visit(root, 0);
        engine::Value copy = root;
        if (copy != root) __builtin_trap();
    } else if (!root.isNull() || error.empty()) {
        __builtin_trap(); // a failed read must say why and leave nothing behind
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Size sizeValue;
    engine::parseSizeFromString(text, sizeValue);
    return 0;
}
