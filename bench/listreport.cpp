#include "listreport.h"

#include <QDate>

namespace benchlist {

const char* const kTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="1" ReportOptions.Name="Zoznam dokladov" ReportOptions.LastChange="">
<Page PaperSize="9" PaperWidth="210" PaperHeight="297" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
<PageHeader Height="28">
  <Memo Left="0" Top="0" Width="80" Height="20" Font.Style="bold">Číslo</Memo>
  <Memo Left="80" Top="0" Width="380" Height="20" Font.Style="bold">Názov</Memo>
  <Memo Left="460" Top="0" Width="100" Height="20" Font.Style="bold">Dátum</Memo>
  <Memo Left="560" Top="0" Width="158" Height="20" Font.Style="bold" HAlign="Right">Suma</Memo>
  <Line Left="0" Top="24" Width="718" Height="0"/>
</PageHeader>
<MasterData Dataset="Doklady" Height="18">
  <Memo Left="0" Top="0" Width="80" Height="18">[Doklady."CISLO"]</Memo>
  <Memo Left="80" Top="0" Width="380" Height="18">[Doklady."NAZOV"]</Memo>
  <Memo Left="460" Top="0" Width="100" Height="18">[Doklady."DATUM"]</Memo>
  <Memo Left="560" Top="0" Width="158" Height="18" HAlign="Right" DisplayFormat="#,##0.00">[Doklady."SUMA"]</Memo>
</MasterData>
<PageFooter Height="20"><Memo Left="0" Top="0" Width="718" Height="18" HAlign="Center">Strana [Page#]</Memo></PageFooter>
</Page></TfrxReport>
)";

std::unique_ptr<db::MemDataset> makeRows(int count)
{
    auto rows = std::make_unique<db::MemDataset>();
    rows->fieldDefs().add("CISLO", db::FieldType::Integer, 10);
    rows->fieldDefs().add("NAZOV", db::FieldType::String, 60);
    rows->fieldDefs().add("DATUM", db::FieldType::Date);
    rows->fieldDefs().add("SUMA", db::FieldType::Float, 14, 2);
    rows->createDataSet();
    const QDate start(2024, 1, 1);
    for (int i = 0; i < count; ++i)
        rows->appendRecord({i + 1, QStringLiteral("Odberateľ č. %1, Žilinská %2").arg(i % 977).arg(i % 131),
                            start.addDays(i % 366), (i * 37 % 100000) / 100.0});
    return rows;
}

}  // namespace benchlist
