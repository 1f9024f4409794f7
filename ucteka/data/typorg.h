#pragma once
// The kind of organisation a firm keeps its books as; read from the firm's settings.

namespace data {

enum TypOrg : int {
    tPodnik = 0,    // business
    tRozpoct = 1,   // budget organisation
    tNezisk = 2,    // non-profit organisation
};

}  // namespace data
