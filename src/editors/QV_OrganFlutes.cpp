#include "QV_OrganFlutes.h"

#include "song/QV_SaveSupport.h"

const std::vector<TOrganFlutePreset>& OrganFlutePresets()
{
    static const std::vector<TOrganFlutePreset> Presets = [] {
        std::vector<TOrganFlutePreset> P;
        for (const QList<QByteArray>& Cells : ReadDataRows(QStringLiteral(":/editors/data/OrganFlutePresets.txt"), 2)) {
            const QByteArray Bytes = QByteArray::fromHex(Cells[1].trimmed());
            if (Bytes.size() == 21)
                P.push_back({QString::fromLatin1(Cells[0]), Bytes.toStdString()});
        }
        return P;
    }();
    return Presets;
}
