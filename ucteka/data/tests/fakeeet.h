#pragma once
// The EET module for tests: records what it was asked and the sales it was sent, and
// answers from what the test set.

#include "ucteka/data/ieetmodule.h"

#include <QString>

#include <tuple>
#include <vector>

namespace testsupport {

class FakeEet : public data::TCustomEET {
public:
    struct Sent {
        qint64 ID_FV, ID_PP, ID_SV, ID_UHR;
        QString POVDOKLAD, IdPokl, PoradCis;
        QDateTime DatTrzby;
        common::Currency CelkTrzba, ZaklNepodlDph, ZaklDan1, Dan1, ZaklDan2, Dan2, ZaklDan3, Dan3;
    };

    bool platce = true;
    std::vector<std::tuple<QString, qint64, qint64>> held;      // sales already recorded
    std::vector<std::tuple<QString, qint64, qint64>> asked;     // ExistVEET calls
    int result = 0;
    QString reportText;
    std::vector<Sent> sent;

    bool PlatceDPH() const override { return platce; }
    bool ExistVEET(const QString& Paragon, qint64 ID, qint64 ID_uhrady) override
    {
        asked.emplace_back(Paragon, ID, ID_uhrady);
        for (const auto& h : held)
            if (h == std::make_tuple(Paragon, ID, ID_uhrady))
                return true;
        return false;
    }
    int PodejEET() override
    {
        sent.push_back({ID_FV, ID_PP, ID_SV, ID_UHR, POVDOKLAD, IdPokl, PoradCis, DatTrzby, CelkTrzba, ZaklNepodlDph,
                        ZaklDan1, Dan1, ZaklDan2, Dan2, ZaklDan3, Dan3});
        report().clear();
        if (!reportText.isEmpty())
            report().AddInfo(reportText);
        return result;
    }
    int CheckBeforeStartAgenda(int) override { return CheckInOrder; }
};

class FakeEetModule : public data::IEetModule {
public:
    FakeEet eet;
    data::EetProfile profile{7, QStringLiteral("POK1"), false};
    int logChecks = 0;

    data::TCustomEET& EET() override { return eet; }
    data::EetProfile currentProfile() const override { return profile; }
    void EET_Log_Check(data::EetCheckMode) override { ++logChecks; }
    void dropPendingDefinition() override {}
    void OpenKOD(const QString&) override {}
};

}  // namespace testsupport
