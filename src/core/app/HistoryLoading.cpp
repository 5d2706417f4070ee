/*
 * Turns the outcome of loading a history into the text a user is shown. LoadHistoryForUser runs
 * the load and, when it throws, builds a headline with code and path, then adds the file's own
 * problem and the place where the XML stopped. SectionsReadText joins that place (WhereText) with
 * its cause (WhyText), and PartialReadNote uses the same text for a history that did load. The
 * helpers return an empty string for "nothing to say", and AddLine drops such lines.
 */
#include "core/app/HistoryLoading.h"

#include <algorithm>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/history/HistoryLimits.h"
#include "core/history/LoadFailure.h"
#include "core/history/SettingsHistory.h"
#include "core/history/XmlLiteHelper.h"
#include "core/platform/FileStatus.h"
#include "core/recovery/RecoverSettings.h"

namespace vonnet {

namespace {

std::int64_t AsNumber(std::size_t value) {
    return static_cast<std::int64_t>(value);
}

std::string NotFound(const std::string& path) {
    return LoadResString(ids::kFileNotFound) + "\n" + path;
}

// Why the file itself was refused; empty when the code says it all.
std::string ProblemText(LoadProblem problem, int systemError) {
    // There is no default, so a compiler that warns of unhandled enumerators points here when a
    // LoadProblem is added. The return after the switch covers a value outside the enumeration.
    switch (problem) {
        case LoadProblem::None:
        // LoadHistoryForUser answers Missing with its own text before it asks here.
        case LoadProblem::Missing:
            return {};
        case LoadProblem::Folder:
            return LoadResString(ids::kIsFolder);
        case LoadProblem::Device:
            return LoadResString(ids::kIsDevice);
        case LoadProblem::Fifo:
            return LoadResString(ids::kIsFifo);
        case LoadProblem::Socket:
            return LoadResString(ids::kIsSocket);
        case LoadProblem::NotRegular:
            return LoadResString(ids::kNotRegularFile);
        case LoadProblem::LinkLoop:
            return LoadResString(ids::kLinkLoop);
        case LoadProblem::Unreadable: {
            const std::string why = platform::ErrorText(systemError);
            return FormatText(LoadResString(ids::kFileUnreadable), {std::string_view(why)});
        }
        case LoadProblem::TooLarge:
            return FormatText(LoadResString(ids::kFileTooLarge),
                              {std::string_view(history_limits::kMaxFileText),
                               AsNumber(history_limits::kMaxFileBytes)});
        case LoadProblem::PlainTooLarge:
            return FormatText(LoadResString(ids::kPlainTooLarge),
                              {std::string_view(history_limits::kMaxPlainText),
                               AsNumber(history_limits::kMaxPlainBytes)});
    }
    return {};
}

// The first section not read, among those the history's model has: a model's history holds
// the sections its copy writes (an LX-900NW has no WLAN or GSMP). In the usual order when
// the model is not known.
std::string FirstNotRead(const SectionsRead& read) {
    // An empty sequence means the serial gives no model to filter by, so the reader's own answer
    // is passed on unchanged.
    const CopySteps steps = CopySequenceFor(read.serial);
    if (read.firstNotRead.empty() || steps.empty()) {
        return read.firstNotRead;
    }
    const auto written = [&steps](std::string_view section) {
        return std::any_of(steps.begin(), steps.end(),
                           [section](const CopyStep& step) { return step.section == section; });
    };
    // The search starts at the section reported, so that one is returned if the model has it.
    // Otherwise the loop moves on: with "WLAN" reported for a model without it, the answer is the
    // next section in the usual order that one of the model's steps writes. A name not in the
    // order finds the end and gives an empty answer.
    const auto* next =
        std::find(kUsualSectionOrder.begin(), kUsualSectionOrder.end(), read.firstNotRead);
    for (; next != kUsualSectionOrder.end(); ++next) {
        if (written(*next)) {
            return std::string(*next);
        }
    }
    // The model has no section from there on, so WhereText picks a wording that names none as
    // unread.
    return {};
}

std::string WhereText(const SectionsRead& read) {
    const std::string notRead = FirstNotRead(read);
    // A section broken in the middle is the closest description of the place, so it is asked
    // before the last whole one. Each of the two cases has a wording with and one without the
    // section not read.
    if (!read.broken.empty()) {
        if (notRead.empty()) {
            return FormatText(LoadResString(ids::kErrorInSection), {std::string_view(read.broken)});
        }
        return FormatText(LoadResString(ids::kErrorInSectionNotRead),
                          {std::string_view(read.broken), std::string_view(notRead)});
    }
    // With no section broken and none complete, the error lies before them all; notRead is not
    // mentioned then.
    if (read.lastWhole.empty()) {
        return LoadResString(ids::kErrorBeforeSections);
    }
    if (notRead.empty()) {
        return FormatText(LoadResString(ids::kErrorAfterSection),
                          {std::string_view(read.lastWhole)});
    }
    return FormatText(LoadResString(ids::kErrorAfterSectionNotRead),
                      {std::string_view(read.lastWhole), std::string_view(notRead)});
}

// Why reading stopped, when it was not a plain syntax error; empty otherwise.
std::string WhyText(const SectionsRead& read) {
    // A plain syntax error adds nothing to the place WhereText names. The limits are put into the
    // texts from the reader's own constants, so a changed limit shows up in the message by itself.
    switch (read.stop) {
        case XmlStop::None:
        case XmlStop::SyntaxError:
            return {};
        case XmlStop::DocumentType:
            return LoadResString(ids::kDocumentTypeFound);
        case XmlStop::Encoding:
            return FormatText(LoadResString(ids::kUnusedEncoding),
                              {std::string_view(read.encoding)});
        case XmlStop::TextTooLong:
            return FormatText(LoadResString(ids::kTextTooLong),
                              {AsNumber(xml_limits::kMaxTextLength)});
        case XmlStop::TooManyAttributes:
            return FormatText(LoadResString(ids::kTooManyAttributes),
                              {AsNumber(xml_limits::kMaxAttributes),
                               AsNumber(xml_limits::kMaxNamespaceDeclarations)});
        case XmlStop::TooManyElements:
            return FormatText(LoadResString(ids::kTooManyElements),
                              {AsNumber(xml_limits::kMaxElements)});
    }
    return {};
}

// The break goes in front of a line, and only after earlier text: "a" added to an empty text gives
// "a", then "b" gives "a\nb". The result has no break added at its start or end.
void AddLine(std::string& text, const std::string& line) {
    if (!line.empty()) {
        text += (text.empty() ? "" : "\n") + line;
    }
}

}  // namespace

std::string SectionsReadText(const SectionsRead& read) {
    // This has to be asked first, because WhereText has a wording for every state, including one
    // with no section noted at all.
    if (read.stop == XmlStop::None) {
        return {};
    }
    std::string text = WhereText(read);
    AddLine(text, WhyText(read));
    return text;
}

std::optional<std::string> LoadHistoryForUser(SettingsHistory& history, const std::string& path) {
    // An empty path is answered without calling Load, so the history stays as it was.
    if (path.empty()) {
        return NotFound(path);
    }
    std::int32_t code = 0;
    std::string words;
    try {
        history.Load(path);
        return std::nullopt;
    } catch (const HistoryLoadError& failure) {
        // Handlers are tried in order, so the one with the problem and the sections stands before
        // ExceptionVNT, from which only a code is taken. Exceptions of other types go on to the
        // caller.
        if (failure.problem() == LoadProblem::Missing) {
            return NotFound(path);
        }
        code = failure.code();
        // The details are gathered here, while the exception is alive, and joined to the headline
        // below. The file's problem comes before the place in the XML; either may be empty.
        AddLine(words, ProblemText(failure.problem(), failure.systemError()));
        AddLine(words, SectionsReadText(failure.sectionsRead()));
    } catch (const ExceptionVNT& failure) {
        code = failure.code();
    }
    // The code follows the headline directly: code 5 for "a.xml" ends the first line in "(5)" and
    // puts the path on the next.
    std::string text = LoadResString(ids::kHistoryLoadFailed) +
                       FormatText("(%d)\n%s", {std::int64_t{code}, std::string_view(path)});
    AddLine(text, words);
    return text;
}

std::optional<std::string> PartialReadNote(const SettingsHistory& history) {
    // Describes the history's last load, so it is to be asked after a load that succeeded.
    std::string note = SectionsReadText(history.sectionsRead());
    if (note.empty()) {
        return std::nullopt;
    }
    AddLine(note, LoadResString(ids::kLoadedBeforeError));
    return note;
}

}  // namespace vonnet
