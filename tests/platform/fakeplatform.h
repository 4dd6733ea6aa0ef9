#pragma once

#include "platform/memoryregistry.h"
#include "platform/platform.h"

#include <QDir>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <QScopeGuard>

#include <deque>
#include <optional>

// Dialogs answered by the test: each answer is taken in turn; no answer left means Cancel.
// What each dialog was opened with is recorded.
class FakeDialogs : public DialogBackend
{
public:
    std::deque<std::optional<ColourValue>> colourAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::deque<std::optional<SaveChoice>> saveAnswers;
    std::deque<std::optional<QString>> openAnswers;
    QList<ColourValue> coloursOffered;
    QList<FontChoice> fontsOffered;
    QList<bool> fontColoursOffered;
    QList<SaveRequest> saveRequests;
    QList<FileRequest> openRequests;

    std::optional<ColourValue> chooseColour(QWidget *, ColourValue initial) override
    {
        coloursOffered.append(initial);
        return next(colourAnswers);
    }
    std::optional<FontChoice> chooseFont(QWidget *, const FontChoice &initial, bool offerColours) override
    {
        fontsOffered.append(initial);
        fontColoursOffered.append(offerColours);
        return next(fontAnswers);
    }
    std::optional<SaveChoice> chooseSaveFile(QWidget *, const SaveRequest &request) override
    {
        saveRequests.append(request);
        return next(saveAnswers);
    }
    std::optional<QString> chooseOpenFile(QWidget *, const FileRequest &request) override
    {
        openRequests.append(request);
        return next(openAnswers);
    }

private:
    template<typename T>
    static std::optional<T> next(std::deque<std::optional<T>> &answers)
    {
        if (answers.empty())
            return std::nullopt;
        const auto popFront = qScopeGuard([&answers] { answers.pop_front(); });
        return answers.front();
    }
};

// Message boxes recorded; questions answered by the test in turn, no answer left meaning Cancel.
class FakeMessages : public MessageBoxes
{
public:
    struct Shown
    {
        QString text;
        Style style;
        QString title;
    };
    QList<Shown> shown;
    std::deque<Answer> answers;
    QList<Question> asked;
    // Runs while the message box would be open, to see the state the user sees then.
    std::function<void()> whileOpen;

    void display(QWidget *, const QString &text, Style style, const QString &title) override
    {
        shown.append({text, style, title});
        if (whileOpen)
            whileOpen();
    }
    Answer ask(QWidget *, const Question &question) override
    {
        asked.append(question);
        if (answers.empty())
            return Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QStringList texts() const
    {
        QStringList result;
        for (const Shown &message : shown)
            result.append(message.text);
        return result;
    }
};

class FakeBrowser : public Browser
{
public:
    QList<QUrl> addresses;
    bool available = true; // false: no browser or mail program to start
    bool navigate(const QUrl &address) override
    {
        addresses.append(address);
        return available;
    }
};

class FakeLauncher : public ProgramLauncher
{
public:
    QStringList ordinaryFiles;
    QStringList startable;
    QStringList started;

    bool isOrdinaryFile(const QString &path) const override { return ordinaryFiles.contains(path); }
    bool start(const QString &path) override
    {
        if (!startable.contains(path))
            return false;
        started.append(path);
        return true;
    }
};

// A whole platform of fakes. The drives are the root file system and any folders the test
// names as further volumes.
struct FakePlatform
{
    explicit FakePlatform(QList<Drives::Volume> extraVolumes = {})
        : drives(withRoot(std::move(extraVolumes)))
    {
    }

    FakeDialogs dialogs;
    FakeMessages messages;
    FakeBrowser browser;
    FakeLauncher launcher;
    MemoryRegistry registry;
    Drives drives;

    Platform platform() { return {dialogs, messages, browser, launcher, registry, drives}; }

private:
    static QList<Drives::Volume> withRoot(QList<Drives::Volume> volumes)
    {
        volumes.prepend({QDir::rootPath(), QStringLiteral("/")});
        return volumes;
    }
};
