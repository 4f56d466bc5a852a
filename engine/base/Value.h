#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;

using ValueVector = std::vector<Value>;
// Ordered by key so that walking a dictionary gives the same order on every run.
using ValueMap = std::map<std::string, Value>;

// A tree of loosely typed data, as read from property lists.
// The accessors convert leniently and never throw: asking a value for a type it
// cannot become gives that type's default (0, false, "", an empty container).
class Value {
public:
    enum class Type { eNull, eBool, eInt, eDouble, eString, eVector, eMap };

    static const Value Null;

    Value() {}
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return mType; }
    bool isNull() const { return mType == Type::eNull; }
    // True for int and double.
    bool isNumber() const { return mType == Type::eInt || mType == Type::eDouble; }

    // Strings are parsed as numbers ("12", " 3.5"); text that is not a number gives 0.
    // Doubles are truncated toward zero and clamped to the int range.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // Numbers: non-zero. Strings: "true", "yes" or a non-zero number (case-insensitive).
    bool asBool() const;
    // Numbers and booleans are formatted ("12", "0.5", "true"); containers give "".
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    // Dictionary lookup; Value::Null when this is not a map or the key is absent.
    const Value& operator[](const std::string& key) const;
    // Array element; Value::Null when this is not a vector or the index is out of range.
    const Value& operator[](std::size_t index) const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void reset();
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;

    Type mType = Type::eNull;
    union {
        bool mBool;
        int mInt;
        double mDouble = 0.0;
    };
    std::string mString;
    std::unique_ptr<ValueVector> mVector;
    std::unique_ptr<ValueMap> mMap;
};

} // namespace engine
