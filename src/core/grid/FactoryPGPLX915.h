// Sub-groups of the LX-915 family (device type 97), whose sensor variant byte (36) picks
// the model: thermocouple, platinum resistance, 4-20 mA, voltage or pulse input.
#pragma once

#include <cstdint>
#include <string>

#include "core/grid/FactoryPGPRemoteUnit.h"

namespace vonnet {

class RegRemoteAdapterLX915;

// Picks the variant's factory by byte 36; an unknown variant gives a group row with an
// empty label and no rows.
class FactoryPGPLX915 : public FactoryPGPRemoteUnit {
  public:
    std::unique_ptr<PUPGPBase> Build(const RegGroup& group, const RegRemote& remote) const override;
};

// The rows every variant shows, in their order, around the variant's own rows.
class FactoryPGPLX915Variant : public FactoryPGPRemoteUnit {
  public:
    std::unique_ptr<PUPGPBase> Build(const RegGroup& group, const RegRemote& remote) const final;

  protected:
    // The variant's own rows, between the recording interval and alarm monitoring.
    virtual void AddModelRows(PUPGPBase& row, const RegRemoteAdapterLX915& record) const = 0;
    // The quantity named in the channel 1 limit labels.
    virtual int LimitQuantityId() const = 0;
    // The variants that record instantaneous or average values show how.
    virtual bool ShowsRecordingMethod() const { return false; }
    // Rows right after alarm monitoring, shown whether monitoring is on or not.
    virtual void AddAlarmTargetRows(PUPGPBase& row, const RegRemoteAdapterLX915& record) const;
};

// Thermocouple: K, J, T or S.
class FactoryPGPLX915TC : public FactoryPGPLX915Variant {
  protected:
    void AddModelRows(PUPGPBase& row, const RegRemoteAdapterLX915& record) const override;
    int LimitQuantityId() const override;
    // The sensor type by byte 38 with bits 1 to 3 kept; empty for a type of another sensor.
    virtual std::string SensorTypeText(std::uint8_t sensor) const;
};

// Platinum resistance: Pt100 or Pt1000; otherwise as the thermocouple.
class FactoryPGPLX915PT : public FactoryPGPLX915TC {
  protected:
    std::string SensorTypeText(std::uint8_t sensor) const override;
};

class FactoryPGPLX915mA : public FactoryPGPLX915Variant {
  protected:
    void AddModelRows(PUPGPBase& row, const RegRemoteAdapterLX915& record) const override;
    int LimitQuantityId() const override;
    bool ShowsRecordingMethod() const override { return true; }
};

class FactoryPGPLX915V : public FactoryPGPLX915Variant {
  protected:
    void AddModelRows(PUPGPBase& row, const RegRemoteAdapterLX915& record) const override;
    int LimitQuantityId() const override;
    bool ShowsRecordingMethod() const override { return true; }
};

class FactoryPGPLX915P : public FactoryPGPLX915Variant {
  protected:
    void AddModelRows(PUPGPBase& row, const RegRemoteAdapterLX915& record) const override;
    int LimitQuantityId() const override;
    void AddAlarmTargetRows(PUPGPBase& row, const RegRemoteAdapterLX915& record) const override;
};

}  // namespace vonnet
