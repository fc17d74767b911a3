#pragma once

// Root of every building block and every model of the phaser engine. It fixes
// the lifecycle vocabulary shared by the whole engine:
//   setSampleRate  records the rate (and any length chosen by rate), computes nothing
//   reset          clears signal memory; settings and coefficients stay
//   init           returns derived state (coefficients, increments) to zero
//   restart        reset, then init
//   clear          reset
//   update         recomputes every coefficient from the settings and the rate
class DspBase
{
public:
    DspBase() = default;
    virtual ~DspBase() = default;

    virtual void setSampleRate (float rate) { sampleRate = rate; }
    virtual float getSampleRate() const { return sampleRate; }
    virtual const char* getName() const { return name != nullptr ? name : ""; }

    virtual void restart()
    {
        reset();
        init();
    }

    virtual void reset() {}
    virtual void clear() { reset(); }
    virtual void init() {}
    virtual void update() {}

protected:
    float sampleRate = 44100.0f;
    // Static string naming the object's class; never owned.
    const char* name = "DspBase";
};
