#include "modernpage.h"

#include "system/backgroundpool.h"
#include "htmlescape.h"
#include "system/localpaths.h"
#include "modernpageformat.h"
#include "modernsettingssplit.h"
#include "pathtext.h"
#include "pagereadertexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

using namespace ModernPageFormat;

// Reads the modern page's settings: one JSON object, every value checked for its type. With a
// split, the object's entries are the split's, its own array left empty.
class ModernSettingsReader
{
public:
    ModernSettingsReader(const QJsonObject &settings, const ModernSettingsSplit *split, const QString &pageFolder)
        : m_settings(settings)
        , m_split(split)
        , m_pageFolder(pageFolder)
    {
    }

    std::optional<PageDocument> read(QString *whyNot)
    {
        PageDocument page;
        page.format = PageFormat::Modern;
        PageStyle &style = page.style;
        PageLook &look = style.look;
        const bool complete = fits(Key::format, ReadMessage::kindFormat().arg(QLatin1String(formatName)),
                                   [](const QJsonValue &v) { return v.toString() == QLatin1String(formatName); })
                              && readVersion() && text(Key::title, &style.titleText)
                              && colour(Key::pageBackground, &look.pageBackground)
                              && colour(Key::titleColour, &look.titleColour)
                              && colour(Key::tableBackground, &look.tableBackground)
                              && colour(Key::borderColour, &look.borderColour)
                              && colour(Key::cellColour, &look.cellColour)
                              && font(Key::titleFont, &look.titleFace, &look.titleSize)
                              && font(Key::cellFont, &look.cellFace, &look.cellSize)
                              && boolean(Key::shortCaptions, &style.shortCaptions)
                              && links(&page.links) && entries(&page.entries) && columns(&page.columnText);
        if (!complete) {
            *whyNot = m_why;
            return std::nullopt;
        }
        style.titleIsPlainText = true;
        return page;
    }

private:
    bool fail(const QString &why)
    {
        m_why = why;
        return false;
    }

    // Whether key is there and isRight finds its value of the right kind; otherwise the reason.
    template<typename Check>
    bool fits(const QString &key, const QString &kind, Check isRight)
    {
        const QJsonValue value = m_settings.value(key);
        if (value.isUndefined())
            return fail(ReadMessage::settingMissing().arg(key));
        return isRight(value) || fail(ReadMessage::settingWrongType().arg(key, kind));
    }

    bool readVersion()
    {
        if (!fits(Key::version, ReadMessage::kindWholeNumber(), isWholeNumber))
            return false;
        const double written = m_settings.value(QLatin1String(Key::version)).toDouble();
        return written == version || fail(ReadMessage::settingsNewer().arg(written));
    }

    static bool isWholeNumber(const QJsonValue &value)
    {
        const double number = value.toDouble(-1);
        return value.isDouble() && number >= 1 && number <= std::numeric_limits<int>::max()
               && number == std::floor(number);
    }

    bool text(const QString &key, QString *target)
    {
        if (!fits(key, ReadMessage::kindText(), [](const QJsonValue &v) { return v.isString(); }))
            return false;
        *target = m_settings.value(key).toString();
        return true;
    }

    bool colour(const QString &key, ColourValue *target)
    {
        std::optional<ColourValue> value;
        const auto isColour = [&value](const QJsonValue &v) {
            value = parseHtmlColour(v.toString());
            return value.has_value();
        };
        if (!fits(key, ReadMessage::kindColour(), isColour))
            return false;
        *target = *value;
        return true;
    }

    bool font(const QString &key, QString *face, float *size)
    {
        const auto isFont = [](const QJsonValue &v) {
            const QJsonObject font = v.toObject();
            const QJsonValue points = font.value(QLatin1String(Key::fontSize));
            return v.isObject() && font.value(QLatin1String(Key::fontFace)).isString() && points.isDouble()
                   && isFontSizeInRange(float(points.toDouble()));
        };
        if (!fits(key, ReadMessage::kindFont(), isFont))
            return false;
        const QJsonObject font = m_settings.value(key).toObject();
        *face = font.value(QLatin1String(Key::fontFace)).toString();
        *size = float(font.value(QLatin1String(Key::fontSize)).toDouble());
        return true;
    }

    bool boolean(const QString &key, bool *target)
    {
        if (!fits(key, ReadMessage::kindTrueOrFalse(), [](const QJsonValue &v) { return v.isBool(); }))
            return false;
        *target = m_settings.value(key).toBool();
        return true;
    }

    bool links(LinkStyle *target)
    {
        const auto named = [](const QJsonValue &v) {
            return std::find_if(linkStyleNames.cbegin(), linkStyleNames.cend(),
                                [text = v.toString()](const auto &style) { return text == QLatin1String(style.second); });
        };
        const QString kind = ReadMessage::kindLinks().arg(QLatin1String(linkStyleNames[0].second),
                                                          QLatin1String(linkStyleNames[1].second),
                                                          QLatin1String(linkStyleNames[2].second));
        if (!fits(Key::links, kind,
                  [&named](const QJsonValue &v) { return named(v) != linkStyleNames.cend(); }))
            return false;
        *target = named(m_settings.value(QLatin1String(Key::links)))->first;
        return true;
    }

    // Each entry is the percent-encoding of the bytes of its path as the card links it: nothing but
    // unreserved characters and "%XX" escapes. A relative path leads from the page's folder; pages
    // written before entries were kept so hold full paths only.
    bool entries(QStringList *target)
    {
        const QString key = QLatin1String(Key::entries);
        if (!fits(key, ReadMessage::kindEntries(), [](const QJsonValue &v) { return v.isArray(); }))
            return false;
        if (m_split)
            return splitEntries(target);
        QByteArray bytes;
        const QJsonArray array = m_settings.value(key).toArray();
        target->reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QJsonValue value = array.at(i);
            const QString encoded = value.toString();
            const bool unreserved = std::all_of(encoded.cbegin(), encoded.cend(), [](QChar c) {
                return isUnreservedInAddress(c.unicode()) || c == u'%';
            });
            QString path;
            const EntryFault fault = !value.isString() || !unreserved ? EntryFault::NotEncoded
                                                                      : readEntry(encoded.toLatin1(), &bytes, &path);
            if (fault != EntryFault::None)
                return failAt(i, fault);
            target->append(path);
        }
        return true;
    }

    // The split's entries, which hold unreserved characters alone, read on all cores a stretch at a
    // time: each stretch stops at its first fault, and the first of those is the page's.
    bool splitEntries(QStringList *target)
    {
        constexpr qsizetype perStretch = ModernSettingsSplit::entriesPerStretch;
        const QList<QByteArrayView> &stretches = m_split->stretches();
        QStringList paths(m_split->entryCount());
        QMutex faultLock;
        qsizetype firstFault = paths.size();
        EntryFault fault = EntryFault::None;
        runInBlocks(stretches.size(), 1, [&](qsizetype first, qsizetype end) {
            QByteArray bytes;
            for (qsizetype stretch = first; stretch < end; ++stretch) {
                qsizetype i = stretch * perStretch;
                ModernSettingsSplit::eachEntryIn(stretches.at(stretch), [&](QByteArrayView encoded) {
                    const EntryFault found = readEntry(encoded, &bytes, &paths[i]);
                    if (found == EntryFault::None) {
                        ++i;
                        return true;
                    }
                    const QMutexLocker locker(&faultLock);
                    if (i < firstFault) {
                        firstFault = i;
                        fault = found;
                    }
                    return false;
                });
            }
        });
        if (fault != EntryFault::None)
            return failAt(firstFault, fault);
        *target = std::move(paths);
        return true;
    }

    // Why an entry names no path.
    enum class EntryFault { None, NotEncoded, NotAPath };

    // The path that encoded names; bytes is its decoding's buffer.
    EntryFault readEntry(QByteArrayView encoded, QByteArray *bytes, QString *path) const
    {
        if (encoded.size() > longestLinkBytes || !hrefBytes(encoded, bytes))
            return EntryFault::NotEncoded;
        const std::optional<LinkedEntry> linked = linkedEntry(*bytes, m_pageFolder);
        if (!linked)
            return EntryFault::NotAPath;
        *path = linked->path;
        return EntryFault::None;
    }

    bool failAt(qsizetype index, EntryFault fault)
    {
        return fail(fault == EntryFault::NotEncoded ? ReadMessage::entryNotEncoded().arg(index + 1)
                                                     : ReadMessage::entryNotAPath().arg(index + 1));
    }

    // Cells per row, as many as the column field allows, as the column field shows them.
    bool columns(QString *target)
    {
        const auto isColumns = [](const QJsonValue &v) {
            return isWholeNumber(v) && v.toDouble() <= maximumCellsPerRow;
        };
        if (!fits(Key::columns, ReadMessage::kindColumns(), isColumns))
            return false;
        *target = QString::number(qsizetype(m_settings.value(QLatin1String(Key::columns)).toDouble()));
        return true;
    }

    const QJsonObject m_settings;
    const ModernSettingsSplit *const m_split;
    const QString m_pageFolder;
    QString m_why;
};

// Whether bytes, from the settings block's end on, are the rest of a whole modern page: the
// template's text around the script, tag by tag, whatever blanks and line ends lie between.
bool endsLikeModernPage(QByteArrayView rest)
{
    const QByteArrayView scriptStart = pageTemplate().textAfter(settingsSlot).trimmed();
    const QList<QByteArray> closingTags = pageTemplate().textAfter(scriptSlot).toByteArray().simplified().split(' ');
    rest = rest.trimmed();
    if (!rest.startsWith(scriptStart))
        return false;
    // The script holds no end tag of its own, so the first one ends it.
    const qsizetype end = rest.indexOf(QByteArrayView(closingTags.constFirst()).chopped(1), scriptStart.size());
    if (end < 0)
        return false;
    rest = rest.sliced(end);
    for (const QByteArray &tag : closingTags) {
        rest = rest.trimmed();
        if (!rest.startsWith(tag))
            return false;
        rest = rest.sliced(tag.size());
    }
    return rest.trimmed().isEmpty();
}

} // namespace

bool ModernPage::recognises(QByteArrayView bytes)
{
    const QByteArrayView opening = pageTemplate().opening();
    return bytes.startsWith(opening.first(opening.indexOf('\n'))); // the document type
}

std::optional<ModernPage::SettingsSpan> ModernPage::findSettings(QByteArrayView bytes, QString *whyNot)
{
    // The settings follow the cards: a large file of any other kind is not read through.
    const qsizetype settingsAt = recognises(bytes) ? bytes.indexOf(settingsStart) : -1;
    if (settingsAt < 0) {
        *whyNot = ReadMessage::notOurs();
        return std::nullopt;
    }
    std::optional<SettingsSpan> span =
        findSettingsFrom(bytes.sliced(settingsAt), holdsComment(bytes.first(settingsAt)), whyNot);
    if (span)
        span->start += settingsAt;
    return span;
}

bool ModernPage::holdsComment(QByteArrayView bytes)
{
    // Found by its "!", which a page holds few of: a general search for a text this short takes many
    // times as long over the cards of a large page.
    for (qsizetype at = bytes.indexOf('!'); at >= 0; at = bytes.indexOf('!', at + 1)) {
        if (at > 0 && bytes.sliced(at - 1).startsWith(commentStart))
            return true;
    }
    return false;
}

std::optional<ModernPage::SettingsSpan> ModernPage::findSettingsFrom(QByteArrayView fromStart, bool commentBefore,
                                                                     QString *whyNot)
{
    // Found by its "<", which the settings hold none of: Qt's general search takes many times as
    // long over a large page's entries.
    const qsizetype end = qsizetype(std::string_view(fromStart.data(), fromStart.size())
                                        .find(std::string_view(settingsEnd.data(), settingsEnd.size()),
                                              size_t(settingsStart.size())));
    if (end < 0) {
        *whyNot = ReadMessage::settingsUnclosed();
        return std::nullopt;
    }
    // A comment or a second block is someone else's, and a page without its script and closing
    // tags was cut short.
    if (commentBefore || fromStart.indexOf(settingsStart, end) >= 0 || holdsComment(fromStart)
        || !endsLikeModernPage(fromStart.sliced(end + settingsEnd.size()))) {
        *whyNot = ReadMessage::modernPageDamaged();
        return std::nullopt;
    }
    return SettingsSpan{settingsStart.size(), end - settingsStart.size()};
}

std::optional<PageDocument> ModernPage::readSettings(QByteArrayView json, const QString &pageFolder, QString *whyNot)
{
    // The entries of a large page make the block a quarter of the page: where they are in the
    // writer's plain shape, the parser reads the rest alone, and otherwise the block where it lies.
    std::optional<ModernSettingsSplit> split = ModernSettingsSplit::of(json);
    QJsonParseError error;
    QJsonDocument settings;
    if (split) {
        settings = QJsonDocument::fromJson(split->rest(), &error);
        if (error.error != QJsonParseError::NoError || !settings.isObject())
            split.reset(); // the whole block's parse says what is wrong with it
    }
    if (!split)
        settings = QJsonDocument::fromJson(QByteArray::fromRawData(json.data(), json.size()), &error);
    if (error.error != QJsonParseError::NoError) {
        *whyNot = ReadMessage::settingsNotJson().arg(error.errorString());
        return std::nullopt;
    }
    if (!settings.isObject()) {
        *whyNot = ReadMessage::settingsNotObject();
        return std::nullopt;
    }
    return ModernSettingsReader(settings.object(), split ? &*split : nullptr,
                                absoluteCleanPath(pageFolder, processCurrentDirectory()))
        .read(whyNot);
}

std::optional<PageDocument> ModernPage::read(QByteArrayView bytes, const QString &pageFolder, QString *whyNot)
{
    const std::optional<SettingsSpan> span = findSettings(bytes, whyNot);
    if (!span)
        return std::nullopt;
    return readSettings(bytes.sliced(span->start, span->size), pageFolder, whyNot);
}
