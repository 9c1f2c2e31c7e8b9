/*
 * Turns a statement that should throw into one gtest check: the macro wraps it in a lambda
 * capturing by reference, and ThrowsGlyphError runs that lambda and returns a result whose failure
 * text names what differed.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/glyph_error.h"

namespace drelvo::testing {

/// Runs `run` and checks that it throws GlyphError with `cause` and, unless empty, `message`.
inline ::testing::AssertionResult ThrowsGlyphError(const std::function<void()>& run,
                                                   GlyphError::Cause cause,
                                                   const std::string& message = {}) {
    try {
        run();
    } catch (const GlyphError& error) {
        // The cause is compared before the message, so when both differ only the cause is
        // reported, along with the text that was thrown.
        if (error.cause() != cause) {
            return ::testing::AssertionFailure()
                   << "cause " << static_cast<int>(error.cause()) << " instead of "
                   << static_cast<int>(cause) << ": " << error.what();
        }
        if (!message.empty() && error.what() != message) {
            return ::testing::AssertionFailure()
                   << "message \"" << error.what() << "\" instead of \"" << message << "\"";
        }
        return ::testing::AssertionSuccess();
    }
    // Reached only when `run` returns normally; an exception of another type passes through to the
    // caller.
    return ::testing::AssertionFailure() << "no GlyphError";
}

}  // namespace drelvo::testing

/// EXPECT_GLYPH_ERROR(statement, Cause, "message"); an empty message is not checked.
#define EXPECT_GLYPH_ERROR(statement, cause, message)                           \
    EXPECT_TRUE(::drelvo::testing::ThrowsGlyphError([&] { (void)(statement); }, \
                                                    ::drelvo::GlyphError::Cause::cause, message))
