#pragma once
// The translation sources (.ts files) as the tests read them: every message
// with its context, source and translations, and what lrelease would make
// of its state.
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

struct TsMessage {
    QString context, source;
    QStringList translations; // one, or one per plural form
    QString type;             // "", "unfinished", "vanished", "obsolete"
};

struct TsFile {
    QString language;
    QList<TsMessage> messages;
    QString error;
};

// Reads a .ts file. lupdate writes a carriage return as <byte value="xd"/>.
inline TsFile readTs(const QString& path)
{
    TsFile out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.error = f.errorString();
        return out;
    }
    QXmlStreamReader xml(&f);
    QString context;
    TsMessage current;
    QString* text = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"TS") {
                out.language = xml.attributes().value("language").toString();
            } else if (name == u"name") {
                context = xml.readElementText();
            } else if (name == u"message") {
                current = TsMessage{context, {}, {}, {}};
            } else if (name == u"source") {
                text = &current.source;
            } else if (name == u"translation") {
                current.type = xml.attributes().value("type").toString();
                if (xml.attributes().value("numerus") != u"yes") {
                    current.translations << QString();
                    text = &current.translations.last();
                }
            } else if (name == u"numerusform") {
                current.translations << QString();
                text = &current.translations.last();
            } else if (name == u"byte" && text) {
                *text += QChar(xml.attributes().value("value").toString().toUInt(nullptr, 16));
            }
        } else if (xml.isCharacters() && text) {
            *text += xml.text();
        } else if (xml.isEndElement()) {
            const auto name = xml.name();
            if (name == u"source" || name == u"translation" || name == u"numerusform")
                text = nullptr;
            else if (name == u"message")
                out.messages << current;
        }
    }
    if (xml.hasError())
        out.error = xml.errorString();
    return out;
}
