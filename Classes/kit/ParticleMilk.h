#pragma once

#include "engine/particles/ParticleSystemQuad.h"

// The cow's milk squirt: a thin jet thrown forward and down. The cow keeps one system for
// all its squirts: it resets it and adds it to its node for each one, and the system removes
// itself when it has finished. The owner learns that from the removed call-back, which runs
// once per squirt, in the frame the system leaves its parent.
class ParticleMilk : public engine::ParticleSystemQuad {
public:
    using RemovedCallback = void (*)(void* data);

    static ParticleMilk* create();
    bool init();

    // `callback(data)` after each removal of the finished system; null for none.
    void setRemovedCallback(RemovedCallback callback, void* data);
    RemovedCallback getRemovedCallback() const { return mRemovedCallback; }
    void* getRemovedCallbackData() const { return mRemovedCallbackData; }

    void update(float dt) override;

private:
    RemovedCallback mRemovedCallback = nullptr;
    void* mRemovedCallbackData = nullptr;
};
