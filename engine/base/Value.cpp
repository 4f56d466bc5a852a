/*
 * Implements a tagged value that converts leniently between its types. Booleans and numbers share
 * a union, strings sit in the object, and arrays and maps hang off owning pointers, so copying a
 * tree copies all of it while a move hands the pointers over. mType decides which member may be
 * read: a vector or map type goes with a non-null pointer, and the constructors, copyFrom(),
 * moveFrom() and reset() keep that rule. The accessors rely on it and fall back to a default for
 * types they cannot convert.
 */
#include "engine/base/Value.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace engine {

namespace {

const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Parses the whole text as a number (surrounding spaces allowed).
bool parseNumber(const std::string& text, double& out)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(begin, &end);
    // Without a number at the start, as in an empty text, end stays at begin. strtod also accepts
    // "inf" and "nan", which the finite test refuses; out is untouched on failure.
    if (end == begin || errno == ERANGE || !std::isfinite(v)) return false;
    while (*end && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (*end) return false;
    out = v;
    return true;
}

int clampToInt(double v)
{
    // The range is tested before the cast, because casting NaN or an out-of-range double to int is
    // undefined. 3e9 gives the largest int, -2.9 gives -2.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string lowerTrimmed(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    std::string out = text.substr(begin, end - begin);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Shortest text that reads back as the same double.
std::string formatDouble(double v)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    // 0.1 passes at 15 digits and stays "0.1"; 0.1 + 0.2 would read back as 0.3, so it is written
    // with 17 digits, enough for any double.
    if (std::strtod(buffer, nullptr) != v) std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

} // namespace

const Value Value::Null;

Value::Value(bool v) : mType(Type::eBool)
{
    mBool = v;
}
Value::Value(int v) : mType(Type::eInt)
{
    mInt = v;
}
Value::Value(float v) : mType(Type::eDouble)
{
    mDouble = v;
}
Value::Value(double v) : mType(Type::eDouble)
{
    mDouble = v;
}
// A null pointer gives an empty string, not a null value.
Value::Value(const char* v) : mType(Type::eString), mString(v ? v : "") {}
Value::Value(std::string v) : mType(Type::eString), mString(std::move(v)) {}
Value::Value(ValueVector v) : mType(Type::eVector), mVector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : mType(Type::eMap), mMap(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other)
{
    copyFrom(other);
}

Value::Value(Value&& other) noexcept
{
    moveFrom(other);
}

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        // Copy first: `other` may live inside this value's own container.
        Value copy(other);
        reset();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        // `other` may be a child of this value, so its contents are taken out before reset()
        // destroys the container holding it.
        Value taken(std::move(other));
        reset();
        moveFrom(taken);
    }
    return *this;
}

Value::~Value() = default;

void Value::reset()
{
    mType = Type::eNull;
    mDouble = 0.0;
    mString.clear();
    mVector.reset();
    mMap.reset();
}

// Fills only the member that mType selects, so the target must be freshly constructed. Containers
// are copied through Value's own copy constructor, element by element, down the whole tree.
void Value::copyFrom(const Value& other)
{
    mType = other.mType;
    switch (mType) {
    case Type::eNull:
        break;
    case Type::eBool:
        mBool = other.mBool;
        break;
    case Type::eInt:
        mInt = other.mInt;
        break;
    case Type::eDouble:
        mDouble = other.mDouble;
        break;
    case Type::eString:
        mString = other.mString;
        break;
    case Type::eVector:
        mVector = std::make_unique<ValueVector>(*other.mVector);
        break;
    case Type::eMap:
        mMap = std::make_unique<ValueMap>(*other.mMap);
        break;
    }
}

void Value::moveFrom(Value& other) noexcept
{
    mType = other.mType;
    switch (mType) {
    case Type::eNull:
        break;
    case Type::eBool:
        mBool = other.mBool;
        break;
    case Type::eInt:
        mInt = other.mInt;
        break;
    case Type::eDouble:
        mDouble = other.mDouble;
        break;
    case Type::eString:
        mString = std::move(other.mString);
        break;
    case Type::eVector:
        mVector = std::move(other.mVector);
        break;
    case Type::eMap:
        mMap = std::move(other.mMap);
        break;
    }
    // Leaves the source a plain null value. Otherwise it would keep a vector or map type with an
    // empty pointer, which the accessors would dereference.
    other.reset();
}

int Value::asInt() const
{
    switch (mType) {
    case Type::eBool:
        return mBool ? 1 : 0;
    case Type::eInt:
        return mInt;
    case Type::eDouble:
        return clampToInt(mDouble);
    case Type::eString: {
        double v = 0.0;
        // Goes through double, so "12.9" gives 12 and "1e3" gives 1000.
        return parseNumber(mString, v) ? clampToInt(v) : 0;
    }
    default:
        return 0;
    }
}

float Value::asFloat() const
{
    return static_cast<float>(asDouble());
}

double Value::asDouble() const
{
    switch (mType) {
    case Type::eBool:
        return mBool ? 1.0 : 0.0;
    case Type::eInt:
        return mInt;
    case Type::eDouble:
        return mDouble;
    case Type::eString: {
        double v = 0.0;
        return parseNumber(mString, v) ? v : 0.0;
    }
    default:
        return 0.0;
    }
}

bool Value::asBool() const
{
    switch (mType) {
    case Type::eBool:
        return mBool;
    case Type::eInt:
        return mInt != 0;
    case Type::eDouble:
        return mDouble != 0.0;
    case Type::eString: {
        // " Yes " is true after trimming and lowering. Other text has to parse as a number, so
        // "0.5" is true although asInt() gives 0 for it.
        std::string text = lowerTrimmed(mString);
        if (text == "true" || text == "yes") return true;
        double v = 0.0;
        return parseNumber(text, v) && v != 0.0;
    }
    default:
        return false;
    }
}

std::string Value::asString() const
{
    switch (mType) {
    case Type::eBool:
        return mBool ? "true" : "false";
    case Type::eInt:
        return std::to_string(mInt);
    case Type::eDouble:
        return formatDouble(mDouble);
    case Type::eString:
        return mString;
    default:
        return std::string();
    }
}

const ValueVector& Value::asValueVector() const
{
    return mType == Type::eVector ? *mVector : kEmptyVector;
}

const ValueMap& Value::asValueMap() const
{
    return mType == Type::eMap ? *mMap : kEmptyMap;
}

const Value& Value::operator[](const std::string& key) const
{
    // A miss returns Null, which can itself be indexed, so lookups can be chained without checks.
    // A hit refers into the map and is good only while that entry exists.
    if (mType != Type::eMap) return Null;
    auto it = mMap->find(key);
    return it == mMap->end() ? Null : it->second;
}

const Value& Value::operator[](std::size_t index) const
{
    if (mType != Type::eVector || index >= mVector->size()) return Null;
    return (*mVector)[index];
}

bool Value::operator==(const Value& other) const
{
    // No conversion takes place here: an int 1 and a double 1.0 are unequal.
    if (mType != other.mType) return false;
    switch (mType) {
    case Type::eNull:
        return true;
    case Type::eBool:
        return mBool == other.mBool;
    case Type::eInt:
        return mInt == other.mInt;
    case Type::eDouble:
        return mDouble == other.mDouble;
    case Type::eString:
        return mString == other.mString;
    case Type::eVector:
        return *mVector == *other.mVector;
    case Type::eMap:
        return *mMap == *other.mMap;
    }
    return false;
}

} // namespace engine
