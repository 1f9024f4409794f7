#include "ucteka/core/dsfileformatconverter.h"

#include "ucteka/core/dsfileformatconvertercsv.h"

namespace core {

std::unique_ptr<TDSFileFormatConverter> TDSFileFormatConverter::Factory(TDataSetFileFormat dsff)
{
    switch (dsff) {
    case TDataSetFileFormat::dsffCSV: return std::make_unique<TDSFileFormatConverterCSV>(QStringLiteral(";"), QChar());
    }
    return nullptr;
}

}  // namespace core
