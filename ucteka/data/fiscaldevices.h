#pragma once
// What the main data module knows of the cash-register code: whether the fiscal device has
// been initialised, and which device types are eKasa devices.

namespace data {

// Set by the cash-register code once its device is initialised; cleared when the firm's
// tables close and when the firm's VAT rates change, so the device is set up again before
// its next use.
inline bool FiscalModuleInitialised = false;

// The device types (cfgFTTyp as the cash-register code maps it) of the eKasa devices.
constexpr bool IsEKasaDeviceType(int type) { return type >= 59 && type <= 79; }

}  // namespace data
