// Fuzz target for report templates. The first byte chooses the syntax (even: XML, odd: comma
// lines); the rest is the template. A template that reads is taken further the way a run
// takes it: every memo text, group condition and the script are parsed. ReportError is the
// expected answer to damage; anything else stops the run.

#include "report/fr3reader.h"
#include "report/reporterror.h"
#include "report/script.h"
#include "report/zurreader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        const report::Report r = data[0] % 2 == 0 ? report::Fr3Reader::read(text, QStringLiteral("fuzz.fr3"))
                                                  : report::ZurReader::read(text, QStringLiteral("fuzz.zur"));
        for (const report::ReportPage& p : r.pages)
            for (const report::Band& b : p.bands) {
                if (!b.condition.isEmpty())
                    report::Expression::parse(b.condition);
                for (const report::ReportObject& o : b.objects)
                    report::TextTemplate::parse(o.text);
            }
        report::Script::parse(r.script);
    } catch (const report::ReportError&) {
    }
    return 0;
}
