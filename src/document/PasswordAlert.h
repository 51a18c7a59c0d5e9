#pragma once

#include "platform/ui/Alert.h"

#include <memory>

// The alerts of the password sheets and of the unlock, each made anew with its texts and
// buttons (warning style; the first button answers 1000).
class PasswordAlert {
public:
    [[nodiscard]] static std::shared_ptr<platform::Alert> wrongPassword();
    // The body could not be decrypted and shown for want of memory; it stays locked.
    [[nodiscard]] static std::shared_ptr<platform::Alert> notEnoughMemoryToUnlock();

    [[nodiscard]] static std::shared_ptr<platform::Alert> mandatoryPasswordNonEqual();
    [[nodiscard]] static std::shared_ptr<platform::Alert> mandatoryPasswordTooShort();
    [[nodiscard]] static std::shared_ptr<platform::Alert> mandatoryPasswordAccepted();
    // "Cancel" (1000: back to the password) and "Close Without Saving" (1001).
    [[nodiscard]] static std::shared_ptr<platform::Alert> closeWithoutPassword();

    [[nodiscard]] static std::shared_ptr<platform::Alert> oldPasswordMismatch();
    [[nodiscard]] static std::shared_ptr<platform::Alert> newPasswordsNonEqual();
    [[nodiscard]] static std::shared_ptr<platform::Alert> newPasswordTooShort();
    [[nodiscard]] static std::shared_ptr<platform::Alert> passwordChanged();
    [[nodiscard]] static std::shared_ptr<platform::Alert> insertedPasswordAccepted();

private:
    [[nodiscard]] static std::shared_ptr<platform::Alert> make(const platform::String& message,
                                                               const platform::String& information,
                                                               bool retry, bool cancel);
};
