// Runs in its own program (jni_tests) against a real Java VM; see tests/support/extra.cmake.
#ifdef HOPLARK_TEST_JVM

#include "engine/platform/JniHelper.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;
using engine::testing::LogCapture;

namespace {

JavaVM* startJavaVM()
{
    // The static local runs the lambda once, on the first call, because a process cannot count on
    // creating a second Java VM. A failed start is remembered as null, so each later SetUp stops
    // at its assertion instead of trying again.
    static JavaVM* vm = [] {
        JavaVMOption options[1];
        options[0].optionString = const_cast<char*>("-Xrs"); // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 1;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(startJavaVM(), nullptr);
        // Set again before each test, since the test without a VM leaves the helper holding null.
        JniHelper::setJavaVM(startJavaVM());
    }
};

} // namespace

TEST_F(JniHelperTest, WithoutAVmThereIsNoEnvironment)
{
    JniHelper::setJavaVM(nullptr);
    LogCapture log;
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(
        JniHelper::getStaticMethodInfo(info, "java/lang/String", "valueOf", "(I)Ljava/lang/String;"));
    EXPECT_TRUE(log.contains("no Java VM"));
}

TEST_F(JniHelperTest, FindsAndCallsAStaticMethod)
{
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "java/lang/String", "valueOf", "(I)Ljava/lang/String;"));
    ASSERT_NE(info.env, nullptr);
    // A JNIEnv belongs to one thread, so two requests made on this thread must give the same
    // pointer.
    EXPECT_EQ(info.env, JniHelper::getEnv());
    auto text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID, 42));
    EXPECT_EQ(JniHelper::jstringToString(text), "42");
    info.env->DeleteLocalRef(text);
    // A successful lookup leaves the caller with a local reference to the class, which has to be
    // deleted through the same environment.
    info.env->DeleteLocalRef(info.classID);
}

struct MissingCase {
    const char* className;
    const char* method;
    const char* signature;
    const char* logged;
};

class JniHelperMissing : public JniHelperTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(JniHelperMissing, FailedLookupLogsAndLeavesNoPendingException)
{
    const MissingCase& c = GetParam();
    LogCapture log;
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature));
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(info.methodID, nullptr);
    EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().back());
    // Most JNI calls are forbidden while an exception is pending, so whatever the failed lookup
    // threw must already be cleared when it returns.
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
}

// The first row fails on the class. The other three name a real class and fail on the method: an
// unknown name, a malformed signature, and length, which exists only as an instance method.
INSTANTIATE_TEST_SUITE_P(
    Cases, JniHelperMissing,
    ::testing::Values(MissingCase{"com/velmora/hoplark/NoSuchActivity", "getValue", "()V", "not found"},
                      MissingCase{"java/lang/String", "noSuchMethod", "()V",
                                  "noSuchMethod()V of java/lang/String"},
                      MissingCase{"java/lang/String", "valueOf", "(Lbroken", "not found"},
                      MissingCase{"java/lang/String", "length", "()I", "not found"})); // not static

TEST_F(JniHelperTest, StringsComeBackAsUtf8)
{
    JNIEnv* env = JniHelper::getEnv();
    // The bytes C4 8C are U+010C in UTF-8, a character that a conversion keeping one byte per
    // character would damage.
    jstring text = env->NewStringUTF("Vodado Divozeve \xC4\x8C");
    EXPECT_EQ(JniHelper::jstringToString(text), "Vodado Divozeve \xC4\x8C");
    env->DeleteLocalRef(text);
    EXPECT_EQ(JniHelper::jstringToString(nullptr), "");
}

TEST_F(JniHelperTest, OtherThreadsAreAttachedOnFirstUse)
{
    JNIEnv* mainEnv = JniHelper::getEnv();
    JNIEnv* workerEnv = nullptr;
    bool found = false;
    // The VM does not know a plain std::thread until it is attached, so getEnv has to attach it
    // here before the lookup can work.
    std::thread worker([&] {
        workerEnv = JniHelper::getEnv();
        JniMethodInfo info;
        found =
            JniHelper::getStaticMethodInfo(info, "java/lang/Integer", "parseInt", "(Ljava/lang/String;)I");
        if (found) info.env->DeleteLocalRef(info.classID);
    });
    // Joining first makes the worker's writes to workerEnv and found visible to the checks below.
    worker.join();
    EXPECT_NE(workerEnv, nullptr);
    EXPECT_NE(workerEnv, mainEnv);
    EXPECT_TRUE(found);
}

#endif // HOPLARK_TEST_JVM
