#pragma once
// Reads our XML syntax of report-designer templates (".fr3"). The root element carries
// ReportOptions.Name and ReportOptions.LastChange next to each other on its own line, so the
// outputs window's title scan reads them without parsing XML.
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <TfrxReport Version="1" ReportOptions.Name="Zoznam" ReportOptions.LastChange="01.05.2024">
//     <Variables><item Name=" zostavy"/><item Name="Ciarky" Value="1"/></Variables>
//     <Script>procedure Memo1OnBeforePrint(Sender: TfrxComponent); begin ... end;</Script>
//     <Page PaperSize="9" PaperWidth="210" PaperHeight="297" LeftMargin="10" ...>
//       <PageHeader Height="40"><Memo Left="0" Top="0" Width="200" Height="18">Text [x]</Memo></PageHeader>
//       <MasterData Dataset="TlacT" Height="18">...</MasterData>
//       <DetailData Level="1" Dataset="TlacT2">...</DetailData>
//       <GroupHeader Condition="TlacT.&quot;SKUP&quot;">...</GroupHeader>
//     </Page>
//   </TfrxReport>

#include "reportmodel.h"

#include <QByteArray>

namespace report {

class Fr3Reader {
public:
    static constexpr qint64 MaxSize = 16 * 1024 * 1024;   // a template is text; anything larger is damage
    static constexpr int MaxDetailLevel = 2;

    // Throws ReportError naming the template and the line.
    static Report read(const QByteArray& data, const QString& templateName);
    static Report readFile(const QString& path);
};

}  // namespace report
