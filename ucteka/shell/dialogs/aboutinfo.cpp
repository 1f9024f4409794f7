#include "ucteka/shell/dialogs/aboutinfo.h"

#include <QLocale>
#include <QTimeZone>
#include <QSysInfo>

#include <array>

namespace shell {

namespace {

struct LocaleRow {
    int lcid;
    const char* name;
    const char* tag;
};

// Windows locale identifiers with their published English names (a few as the program has
// always named them).
constexpr std::array kLocales{
    LocaleRow{4, "Chinese - Simplified", "zh-Hans"},
    LocaleRow{1025, "Arabic - Saudi Arabia", "ar-SA"},
    LocaleRow{1026, "Bulgarian - Bulgaria", "bg-BG"},
    LocaleRow{1027, "Catalan - Spain", "ca-ES"},
    LocaleRow{1028, "Chinese (Traditional) - Taiwan", "zh-TW"},
    LocaleRow{1029, "Czech - Czech Republic", "cs-CZ"},
    LocaleRow{1030, "Danish - Denmark", "da-DK"},
    LocaleRow{1031, "German - Germany", "de-DE"},
    LocaleRow{1032, "Greek - Greece", "el-GR"},
    LocaleRow{1033, "English - United States", "en-US"},
    LocaleRow{1035, "Finnish - Finland", "fi-FI"},
    LocaleRow{1036, "French - France", "fr-FR"},
    LocaleRow{1037, "Hebrew - Israel", "he-IL"},
    LocaleRow{1038, "Hungarian - Hungary", "hu-HU"},
    LocaleRow{1039, "Icelandic - Iceland", "is-IS"},
    LocaleRow{1040, "Italian - Italy", "it-IT"},
    LocaleRow{1041, "Japanese - Japan", "ja-JP"},
    LocaleRow{1042, "Korean - Korea", "ko-KR"},
    LocaleRow{1043, "Dutch - Netherlands", "nl-NL"},
    LocaleRow{1044, "Norwegian (Bokmal) - Norway", "nb-NO"},
    LocaleRow{1045, "Polish - Poland", "pl-PL"},
    LocaleRow{1046, "Portuguese - Brazil", "pt-BR"},
    LocaleRow{1048, "Romanian - Romania", "ro-RO"},
    LocaleRow{1049, "Russian - Russia", "ru-RU"},
    LocaleRow{1050, "Croatian - Croatia", "hr-HR"},
    LocaleRow{1051, "Slovak - Slovakia", "sk-SK"},
    LocaleRow{1052, "Albanian - Albania", "sq-AL"},
    LocaleRow{1053, "Swedish - Sweden", "sv-SE"},
    LocaleRow{1054, "Thai - Thailand", "th-TH"},
    LocaleRow{1055, "Turkish - Turkey", "tr-TR"},
    LocaleRow{1056, "Urdu - Pakistan", "ur-PK"},
    LocaleRow{1057, "Indonesian - Indonesia", "id-ID"},
    LocaleRow{1058, "Ukrainian - Ukraine", "uk-UA"},
    LocaleRow{1059, "Belarusian - Belarus", "be-BY"},
    LocaleRow{1060, "Slovenian - Slovenia", "sl-SI"},
    LocaleRow{1061, "Estonian - Estonia", "et-EE"},
    LocaleRow{1062, "Latvian - Latvia", "lv-LV"},
    LocaleRow{1063, "Lithuanian - Lithuanian", "lt-LT"},
    LocaleRow{1065, "Persian - Iran", "fa-IR"},
    LocaleRow{1066, "Vietnamese - Vietnam", "vi-VN"},
    LocaleRow{1067, "Armenian - Armenia", "hy-AM"},
    LocaleRow{1069, "Basque - Basque", "eu-ES"},
    LocaleRow{1071, "Macedonian - North Macedonia", "mk-MK"},
    LocaleRow{1078, "Afrikaans - South Africa", "af-ZA"},
    LocaleRow{1079, "Georgian - Georgia", "ka-GE"},
    LocaleRow{1080, "Faroese - Faroe Islands", "fo-FO"},
    LocaleRow{1081, "Hindi - India", "hi-IN"},
    LocaleRow{1086, "Malay - Malaysia", "ms-MY"},
    LocaleRow{1087, "Kazakh - Kazakhstan", "kk-KZ"},
    LocaleRow{1089, "Swahili - Kenya", "sw-KE"},
    LocaleRow{1091, "Uzbek (Latin) - Uzbekistan", "uz-UZ"},
    LocaleRow{1092, "Tatar - Russia", "tt-RU"},
    LocaleRow{1106, "Welsh - United Kingdom", "cy-GB"},
    LocaleRow{1110, "Galician - Spain", "gl-ES"},
    LocaleRow{2052, "Chinese - China", "zh-CN"},
    LocaleRow{2055, "German - Switzerland", "de-CH"},
    LocaleRow{2057, "English - United Kingdom", "en-GB"},
    LocaleRow{2058, "Spanish - Mexico", "es-MX"},
    LocaleRow{2060, "French - Belgium", "fr-BE"},
    LocaleRow{2064, "Italian - Switzerland", "it-CH"},
    LocaleRow{2067, "Dutch - Belgium", "nl-BE"},
    LocaleRow{2068, "Norwegian (Nynorsk) - Norway", "nn-NO"},
    LocaleRow{2070, "Portuguese - Portugal", "pt-PT"},
    LocaleRow{2074, "Serbian (Latin) - Serbia", "sr-Latn-RS"},
    LocaleRow{2077, "Swedish - Finland", "sv-FI"},
    LocaleRow{3076, "Chinese - Hong Kong SAR", "zh-HK"},
    LocaleRow{3079, "German - Austria", "de-AT"},
    LocaleRow{3081, "English - Australia", "en-AU"},
    LocaleRow{3082, "Spanish - Spain (Modern Sort)", "es-ES"},
    LocaleRow{3084, "French - Canada", "fr-CA"},
    LocaleRow{3098, "Serbian (Cyrillic) - Serbia", "sr-Cyrl-RS"},
    LocaleRow{4100, "Chinese - Singapore", "zh-SG"},
    LocaleRow{4103, "German - Luxembourg", "de-LU"},
    LocaleRow{4105, "English - Canada", "en-CA"},
    LocaleRow{4108, "French - Switzerland", "fr-CH"},
    LocaleRow{5129, "English - New Zealand", "en-NZ"},
    LocaleRow{6153, "English - Ireland", "en-IE"},
    LocaleRow{7177, "English - South Africa", "en-ZA"},
    LocaleRow{31748, "Chinese - Traditional", "zh-Hant"},
};

}  // namespace

int AboutInfo::DaysSinceChange(const QDateTime& changed, const QDate& today)
{
    const QDateTime midnight(today, QTime(0, 0), changed.timeZone());
    const qint64 ms = changed.msecsTo(midnight);
    return int(ms / (qint64(24) * 3600 * 1000));   // truncated toward zero, as a cut to whole days
}

QString AboutInfo::LanguageNameOfLcid(const QString& lcid)
{
    bool ok = false;
    const int id = lcid.trimmed().toInt(&ok);
    if (!ok)
        return QString();
    for (const LocaleRow& row : kLocales)
        if (row.lcid == id)
            return QString::fromLatin1(row.name);
    return QString();
}

int AboutInfo::LcidOfLocaleName(const QString& bcp47)
{
    for (const LocaleRow& row : kLocales)
        if (bcp47.compare(QLatin1String(row.tag), Qt::CaseInsensitive) == 0)
            return row.lcid;
    return 0;
}

void AboutInfo::LanguageOfLocale(const QLocale& locale, int& lcid, QString& name)
{
    lcid = LcidOfLocaleName(locale.bcp47Name());
    if (lcid == 0)
        lcid = LcidOfLocaleName(locale.name().replace(u'_', u'-'));
    if (lcid == 0 && locale.territory() == QLocale::AnyTerritory) {
        // The C locale of a console names a language only.
        const QString language = locale.bcp47Name().section(u'-', 0, 0) + u'-';
        for (const LocaleRow& row : kLocales)
            if (QLatin1String(row.tag).startsWith(language, Qt::CaseInsensitive)) {
                lcid = row.lcid;
                break;
            }
    }
    name = LanguageNameOfLcid(QString::number(lcid));
    if (name.isEmpty())
        name = QLocale::languageToString(locale.language()) + QStringLiteral(" - ")
               + QLocale::territoryToString(locale.territory());
}

QString AboutInfo::wrappablePath(const QString& path)
{
    QString shown = path;
    shown.replace(u'/', QStringLiteral("/\u200B"));
    return shown;
}

TOS AboutInfo::GetOSInfo()
{
    TOS os;
    os.Name = QSysInfo::prettyProductName() + u' ';
    os.Version = QSysInfo::productVersion();
    os.Build = QSysInfo::kernelVersion();
    os.Architecture = QSysInfo::currentCpuArchitecture() + u' ';
    int lcid = 0;
    LanguageOfLocale(QLocale::system(), lcid, os.Language);
    os.LanguageId = QString::number(lcid);
    return os;
}

QString AboutInfo::OSDescription(const TOS& os)
{
    return os.Name + os.Architecture + u'(' + os.Language + u')';
}

}  // namespace shell
