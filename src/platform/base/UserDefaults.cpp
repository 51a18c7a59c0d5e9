/*
 * Keeps settings in memory, layered over registered defaults, and saves them through a
 * SettingsWriter to a file in the settings folder. Loaded values and later changes live in
 * userValues_ under mutex_. Each change bumps changeCount_, schedules a write and then tells the
 * change observers outside the lock. With a main run loop, the first change arms a timer that
 * later changes join; when it fires, a snapshot of the values and the count goes to a background
 * queue. Without a run loop, and on synchronize and destruction, the write runs at once on the
 * calling thread.
 */
#include "platform/base/UserDefaults.h"

#include "platform/base/BaseEnvironment.h"
#include "platform/base/NumberText.h"
#include "platform/base/RunLoop.h"
#include "platform/base/SettingsCoding.h"
#include "platform/base/SettingsWriter.h"
#include "platform/base/Timer.h"
#include "platform/base/UserFolders.h"

#include <cstdio>

namespace platform {

namespace fs = std::filesystem;

std::shared_ptr<UserDefaults> UserDefaults::standardUserDefaults() {
    auto& environment = BaseEnvironment::current();
    // The folder is the environment's settings folder when it names one, else the standard one
    // under the XDG configuration folder.
    return environment.userDefaults.get([&environment] {
        return std::make_shared<UserDefaults>(
            environment.settingsFolder().value_or(standardSettingsFolder()));
    });
}

fs::path UserDefaults::standardSettingsFolder() {
    return UserFolders::configHome() / "Sealscribe";
}

void UserDefaults::logMessage(const String& message) {
    std::fprintf(stderr, "Sealscribe: %s\n", toUtf8Lossy(message).c_str());
}

// userValues_ is loaded through writer_, so writer_ must be declared before it for the member
// initializers to run in this order.
UserDefaults::UserDefaults(const fs::path& folder, MessageSink sink,
                           std::chrono::milliseconds writeDelay)
    : report_(std::move(sink)),
      writer_(std::make_shared<SettingsWriter>(SettingsFile(folder / settingsFileName, report_))),
      writeDelay_(writeDelay), userValues_(writer_->file().load()) {
    // load may drop entries that could never be saved and move the file aside; needsRewrite then
    // asks for the kept entries to be written back, so this counts as a change and a write is
    // scheduled.
    if (writer_->file().needsRewrite()) {
        ++changeCount_;
        scheduleWrite();
    }
}

// A delayed write still queued is dropped: this last one writes what it would have.
UserDefaults::~UserDefaults() {
    // The timer's block captures this, so the timer is stopped before the object goes.
    if (writeTimer_)
        writeTimer_->invalidate();
    (void)writeChanges();
    writer_->close();
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
    std::vector<String> changed;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : defaults) {
            auto& slot = registered_[key];
            // A key counts as changed only when its registered value differs and no user value
            // hides it; registering the same value again tells no one.
            if (!(slot == value) && !userValues_.contains(key))
                changed.push_back(key);
            slot = value;
        }
    }
    // Observers are told after the lock is released, since they may read values back through
    // objectForKey, which takes the same lock.
    for (const String& key : changed)
        keyDidChange(key);
}

Value UserDefaults::objectForKey(const String& key) const {
    std::lock_guard lock(mutex_);
    if (const auto found = userValues_.find(key); found != userValues_.end())
        return found->second;
    if (const auto found = registered_.find(key); found != registered_.end())
        return found->second;
    return {};
}

bool UserDefaults::boolForKey(const String& key) const {
    const Value value = objectForKey(key);
    // String values are parsed by NumberText, not converted by the Value itself; the other typed
    // getters below do the same.
    if (const String* text = value.string())
        return NumberText::boolValue(*text);
    return value.boolValue();
}

std::int64_t UserDefaults::integerForKey(const String& key) const {
    const Value value = objectForKey(key);
    if (const String* text = value.string())
        return NumberText::integerValue(*text);
    return value.longValue();
}

float UserDefaults::floatForKey(const String& key) const {
    const Value value = objectForKey(key);
    if (const String* text = value.string())
        return static_cast<float>(NumberText::doubleValue(*text));
    return value.floatValue();
}

double UserDefaults::doubleForKey(const String& key) const {
    const Value value = objectForKey(key);
    if (const String* text = value.string())
        return NumberText::doubleValue(*text);
    return value.doubleValue();
}

std::optional<String> UserDefaults::stringForKey(const String& key) const {
    const Value value = objectForKey(key);
    // Numbers are formatted as text by NumberText; every other value gives what stringValue gives.
    if (const Number* number = value.number())
        return NumberText::stringValue(*number);
    return value.stringValue();
}

std::optional<Data> UserDefaults::dataForKey(const String& key) const {
    return objectForKey(key).dataValue();
}

std::optional<Date> UserDefaults::dateForKey(const String& key) const {
    const Value value = objectForKey(key);
    // Only a stored date counts; no other value is converted.
    return value.date() ? std::optional<Date>(*value.date()) : std::nullopt;
}

void UserDefaults::setObject(const Value& value, const String& key) {
    if (value.isNone()) {
        removeObjectForKey(key);
        return;
    }
    // Refusing here keeps a value that the file cannot hold out of userValues_, where it would
    // make every later write fail.
    if (const auto kept = SettingsCoding::canKeep(key, value); !kept) {
        report_(u"The setting \u201C" + key + u"\u201D was not changed: " + kept.error().message +
                u".");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        userValues_[key] = value;
        ++changeCount_;
    }
    scheduleWrite();
    // Observers are told even when the new value equals the old one.
    keyDidChange(key);
}

void UserDefaults::setBool(bool value, const String& key) {
    setObject(Value(Number::boolean(value)), key);
}

void UserDefaults::setInteger(std::int64_t value, const String& key) {
    setObject(Value(Number::int64(value)), key);
}

void UserDefaults::setFloat(float value, const String& key) {
    setObject(Value(Number::float32(value)), key);
}

void UserDefaults::removeObjectForKey(const String& key) {
    {
        std::lock_guard lock(mutex_);
        // Removing an absent key changes nothing: no write and no notification.
        if (userValues_.erase(key) == 0)
            return;
        ++changeCount_;
    }
    scheduleWrite();
    keyDidChange(key);
}

bool UserDefaults::synchronize() {
    return writeChanges();
}

// The first change of a burst schedules the write; the others find it pending. A timer of a
// loop that has ended is no longer valid, so the next loop gets one of its own.
void UserDefaults::scheduleWrite() {
    if (!RunLoop::hasMainRunLoop()) {
        (void)writeChanges();
        return;
    }
    // A pending timer takes this change as well, since the snapshot is taken only when it fires.
    if (writeTimer_ && writeTimer_->isValid())
        return;
    // The timer takes seconds: a delay of 250 ms becomes 0.25.
    const double delay = std::chrono::duration<double>(writeDelay_).count();
    writeTimer_ = Timer::scheduledTimerWithTimeInterval(delay, false,
                                                        [this](Timer&) { writeInBackground(); });
}

// The snapshot is taken here, on the main thread; only the file's work is handed over.
void UserDefaults::writeInBackground() {
    // The block holds its own shared copy of writer_ and no pointer to this object, so a queued
    // write can still run after this object is gone.
    writes_.addOperationWithBlock([writer = writer_, taken = snapshot()] {
        (void)writer->write(taken.settings, taken.changeCount);
    });
}

bool UserDefaults::writeChanges() {
    const Snapshot taken = snapshot();
    return writer_->write(taken.settings, taken.changeCount);
}

UserDefaults::Snapshot UserDefaults::snapshot() const {
    std::lock_guard lock(mutex_);
    // Values and count are copied under one lock, so each snapshot pairs the values with the count
    // of the same moment.
    return {userValues_, changeCount_};
}

Value UserDefaults::valueForKey(const String& key) const {
    return objectForKey(key);
}

void UserDefaults::setValueForKey(const Value& value, const String& key) {
    setObject(value, key);
}

Observation UserDefaults::addChangeObserver(ChangeObserver observer) {
    auto registration = std::make_shared<ChangeObserver>(std::move(observer));
    // The list holds only weak references; entries whose owners have all let go are pruned here,
    // on each new registration.
    std::erase_if(changeObservers_, [](const auto& weak) { return weak.expired(); });
    changeObservers_.push_back(registration);
    return Observation(registration);
}

void UserDefaults::keyDidChange(const String& key) {
    didChangeValueForKey(key);
    // Observers may add or cancel observations while they are told: tell a snapshot.
    std::vector<std::shared_ptr<ChangeObserver>> live;
    for (const auto& weak : changeObservers_)
        if (auto observer = weak.lock())
            live.push_back(std::move(observer));
    for (const auto& observer : live)
        (*observer)(key);
}

} // namespace platform
