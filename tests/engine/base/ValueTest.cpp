/*
 * Pins down a variant value that holds null, a bool, a number, a string, a vector or a map.
 * Reading it as another type does not fail but falls back to zero, false, an empty string or an
 * empty container. The later tests cover copying, moving, assignment from within the value itself,
 * and equality.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// One value with what each scalar accessor should give for it; the float is derived from asDouble.
struct ConversionCase {
    const char* name;
    Value value;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
};

TEST(ValueTest, ConvertsLenientlyBetweenScalarTypes)
{
    // A string counts as a number only when the whole text is one, spaces around it aside: " 12 "
    // gives 12, "12abc" gives 0. Doubles lose their fraction towards zero, so -2.75 gives -2, and
    // clamp at the ends of int. Words such as "yes" are true as a bool although their number is 0.
    const std::vector<ConversionCase> cases = {
        {"null", Value(), 0, 0.0, false, ""},
        {"true", Value(true), 1, 1.0, true, "true"},
        {"false", Value(false), 0, 0.0, false, "false"},
        {"int", Value(-42), -42, -42.0, true, "-42"},
        {"zero int", Value(0), 0, 0.0, false, "0"},
        {"double", Value(2.75), 2, 2.75, true, "2.75"},
        {"negative double truncates", Value(-2.75), -2, -2.75, true, "-2.75"},
        {"huge double clamps", Value(1e300), INT_MAX, 1e300, true, "1e+300"},
        {"tiny double clamps", Value(-1e300), INT_MIN, -1e300, true, "-1e+300"},
        {"float", Value(0.5f), 0, 0.5, true, "0.5"},
        {"numeric string", Value(" 12 "), 12, 12.0, true, " 12 "},
        {"decimal string", Value("3.5"), 3, 3.5, true, "3.5"},
        {"word string", Value("hay"), 0, 0.0, false, "hay"},
        {"number then junk", Value("12abc"), 0, 0.0, false, "12abc"},
        {"true string", Value("TRUE"), 0, 0.0, true, "TRUE"},
        {"yes string", Value("yes"), 0, 0.0, true, "yes"},
        {"zero string", Value("0"), 0, 0.0, false, "0"},
        {"false string", Value("false"), 0, 0.0, false, "false"},
        {"infinite string", Value("inf"), 0, 0.0, false, "inf"},
        {"empty string", Value(""), 0, 0.0, false, ""},
        {"vector", Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), 0, 0.0, false, ""},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(ValueTest, DoublesFormatToTextThatReadsBack)
{
    // The comparison is exact, so the text needs enough digits: six would turn 123456789.125 into
    // another number.
    for (double d : {0.1, 1.0 / 3.0, 123456789.125, 1e-7}) {
        Value v(d);
        EXPECT_EQ(Value(v.asString()).asDouble(), d) << v.asString();
    }
}

TEST(ValueTest, ContainerAccessorsGiveEmptyContainersForOtherTypes)
{
    Value scalar(5);
    EXPECT_TRUE(scalar.asValueMap().empty());
    EXPECT_TRUE(scalar.asValueVector().empty());
    EXPECT_TRUE(scalar["frames"].isNull());
    EXPECT_TRUE(scalar[0].isNull());
    // Lookups chain through missing levels without throwing.
    EXPECT_EQ(scalar["frames"]["coin.png"]["frame"].asString(), "");

    Value list(ValueVector{Value("a"), Value(2)});
    EXPECT_EQ(list.getType(), Value::Type::eVector);
    EXPECT_EQ(list[1].asInt(), 2);
    // The list has two elements, so index 2 lies past the end and reads as null.
    EXPECT_TRUE(list[2].isNull());
    EXPECT_TRUE(list["a"].isNull());
}

TEST(ValueTest, CopiesAreDeepAndMovesLeaveNull)
{
    ValueMap inner{{"x", Value(1)}};
    Value original(ValueMap{{"inner", Value(inner)}, {"name", Value("cow")}});
    Value copy = original;
    EXPECT_EQ(copy, original);
    // Equal content at different addresses shows that the copy has containers of its own, at the
    // top and one level down.
    EXPECT_NE(&copy.asValueMap(), &original.asValueMap());
    EXPECT_NE(&copy["inner"].asValueMap(), &original["inner"].asValueMap());

    Value moved = std::move(copy);
    EXPECT_EQ(moved, original);
    EXPECT_TRUE(copy.isNull()); // NOLINT(bugprone-use-after-move): moved-from state is specified
}

TEST(ValueTest, AssigningAValueItsOwnChildKeepsTheChild)
{
    Value tree(ValueMap{{"child", Value(ValueMap{{"leaf", Value("hay")}})}});
    // The right-hand side lives inside the map being replaced, so the child has to be secured
    // before the old content is destroyed.
    tree = tree["child"];
    EXPECT_EQ(tree["leaf"].asString(), "hay");

    Value list(ValueVector{Value(ValueVector{Value(7)})});
    // The same hazard with a vector: element 0 belongs to the list it replaces.
    list = list[0];
    EXPECT_EQ(list[0].asInt(), 7);
}

TEST(ValueTest, EqualityComparesTypeAndContent)
{
    EXPECT_EQ(Value(1), Value(1));
    // The type is part of equality, although both values read as 1.0 through asDouble.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(ValueVector{Value(1), Value("a")}), Value(ValueVector{Value(1), Value("a")}));
    EXPECT_NE(Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"a", Value(2)}}));
    EXPECT_EQ(Value(), Value::Null);
}

} // namespace
