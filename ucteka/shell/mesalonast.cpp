#include "mesalonast.h"

#include "registrystore.h"

namespace shell {

namespace {
const QString kKey = QString::fromLatin1(TMesaloNast::Key);
}

TMesaloNast& TMesaloNast::process()
{
    static TMesaloNast record;
    return record;
}

void TMesaloNast::readFromRegistry(const RegistryStore& store)
{
    MslPath = store.readString(kKey, QStringLiteral("MslPath"), QStringLiteral("c:\\"));
    MslActive = store.readBool(kKey, QStringLiteral("MslActive"));
    MslAutoExport = store.readBool(kKey, QStringLiteral("MslAutoExport"));
    MslSklad = store.readInteger(kKey, QStringLiteral("MslSklad"), 1);
    MslAutoImport = store.readBool(kKey, QStringLiteral("MslAutoImport"));
    MslPrefixCR = store.readString(kKey, QStringLiteral("MslPrefixCR"));
}

void TMesaloNast::writeToRegistry(RegistryStore& store) const
{
    store.writeString(kKey, QStringLiteral("MslPath"), MslPath);
    store.writeBool(kKey, QStringLiteral("MslActive"), MslActive);
    store.writeBool(kKey, QStringLiteral("MslAutoExport"), MslAutoExport);
    store.writeInteger(kKey, QStringLiteral("MslSklad"), MslSklad);
    store.writeBool(kKey, QStringLiteral("MslAutoImport"), MslAutoImport);
    store.writeString(kKey, QStringLiteral("MslPrefixCR"), MslPrefixCR);
}

bool TMesaloNast::activeInRegistry(const RegistryStore& store)
{
    return store.readBool(kKey, QStringLiteral("MslActive"));
}

}  // namespace shell
