#pragma once

#include <jni.h>

#include <string>

// Text across the JNI boundary. The game's strings are standard UTF-8; Java's "UTF" functions
// use a modified form (no 4-byte sequences, NUL as two bytes) and misread or reject anything
// else, so strings cross as UTF-16 instead. Nothing is ever left pending in the VM.
class JavaString {
public:
    // A new local reference holding `utf8`; bytes that are not UTF-8 become U+FFFD. Null
    // (logged, exception cleared) when the VM cannot make the string.
    static jstring newString(JNIEnv* env, const std::string& utf8);
    // The string's text as UTF-8; unpaired surrogates become U+FFFD. Empty for null.
    static std::string toUtf8(JNIEnv* env, jstring text);
};
