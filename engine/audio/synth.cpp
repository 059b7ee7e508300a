#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRate = float(AudioClip::kSampleRate);

size_t SampleCount(float seconds) { return size_t(std::lround(std::max(0.0f, seconds) * kRate)); }

// Short linear fades at both ends keep clips from clicking.
void FadeEdges(std::vector<float>& s, float attack) {
    const size_t in = std::min(s.size(), std::max<size_t>(1, SampleCount(attack)));
    for (size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
    const size_t out = std::min(s.size(), SampleCount(0.003f));
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(std::max<size_t>(1, out));
}
} // namespace

std::vector<float> Synth::ToneSamples(const ToneDesc& d) {
    std::vector<float> s(SampleCount(d.seconds), 0.0f);
    const float total = std::max(1e-4f, d.seconds);
    float partialSum = 0.0f;
    for (float a : d.partials) partialSum += std::abs(a);
    const float norm = partialSum > 0 ? 1.0f / partialSum : 0.0f;
    const bool steady = d.glide == 0.0f && (d.vibratoHz == 0.0f || d.vibratoDepth == 0.0f);
    // Per partial: amplitude, the bell envelope as a per-sample factor (exp(-rate t) without an
    // exp per sample) and, for a fixed pitch, a phasor turned by the same angle each sample (no
    // sine per sample). The four partials run side by side, which keeps the music's start-up
    // synthesis to a few milliseconds.
    double amp[4], env[4], fall[4], c[4], sn[4];
    for (int k = 0; k < 4; ++k) {
        amp[k] = double(d.partials[size_t(k)]);
        env[k] = 1.0;
        fall[k] = d.envelope == Envelope::Bell
                      ? std::exp(-double(d.decay) * (1.0 + double(d.partialDecay) * k) / double(kRate))
                      : 1.0;
        const double w = 2.0 * double(kPi) * double(d.frequency) * (k + 1) / double(kRate);
        c[k] = std::cos(w);
        sn[k] = std::sin(w);
    }
    // For a fixed pitch, partials 0-1 and 2-3 go two to a vector register; their terms are still
    // added in partial order, so the samples are the ones a partial-by-partial loop gives.
    using Pair = double __attribute__((vector_size(16)));
    Pair pa[2], pe[2], pf[2], pc[2], ps[2], px[2], py[2];
    for (int h = 0; h < 2; ++h) {
        pa[h] = Pair{amp[2 * h], amp[2 * h + 1]};
        pe[h] = Pair{1.0, 1.0};
        pf[h] = Pair{fall[2 * h], fall[2 * h + 1]};
        pc[h] = Pair{c[2 * h], c[2 * h + 1]};
        ps[h] = Pair{sn[2 * h], sn[2 * h + 1]};
        px[h] = Pair{1.0, 1.0};
        py[h] = Pair{0.0, 0.0};
    }
    const Pair rungOut{1e-5, 1e-5};  // below a 16-bit step
    const Pair none{0.0, 0.0};
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double v = 0.0;
        if (steady) {
            Pair term[2];
            for (int h = 0; h < 2; ++h) {
                const Pair nx = px[h] * pc[h] - py[h] * ps[h];
                py[h] = px[h] * ps[h] + py[h] * pc[h];
                px[h] = nx;
                term[h] = pa[h] * py[h] * pe[h];
                pe[h] *= pf[h];
                // A partial rung out stays silent (its envelope held at 0, never denormal).
                pa[h] = pe[h] < rungOut ? none : pa[h];
                pe[h] = pe[h] < rungOut ? none : pe[h];
            }
            // A silent partial's term is +-0, which leaves the sum as it is.
            v = (((v + term[0][0]) + term[0][1]) + term[1][0]) + term[1][1];
            if ((i & 4095) == 4095) {  // keep the phasors on the unit circle
                for (int h = 0; h < 2; ++h)
                    for (int j = 0; j < 2; ++j) {
                        const double r = 1.0 / std::sqrt(px[h][j] * px[h][j] + py[h][j] * py[h][j]);
                        px[h][j] *= r;
                        py[h][j] *= r;
                    }
            }
        } else {
            const float t = float(i) / kRate;
            float f = d.frequency * (1.0f + d.glide * (t / total));
            if (d.vibratoHz > 0.0f) f *= 1.0f + d.vibratoDepth * std::sin(2.0f * kPi * d.vibratoHz * t);
            phase += 2.0 * double(kPi) * double(f) / double(kRate);
            if (phase >= 2.0 * double(kPi)) phase -= 2.0 * double(kPi);
            // One sine and cosine a sample: the higher partials' sines are the imaginary parts
            // of the first one's powers, e^(i (k + 1) phase).
            const double s1 = std::sin(phase), c1 = std::cos(phase);
            double zr = c1, zi = s1;
            for (int k = 0; k < 4; ++k) {
                if (amp[k] != 0.0) v += amp[k] * zi * env[k];
                env[k] *= fall[k];
                const double nr = zr * c1 - zi * s1;
                zi = zr * s1 + zi * c1;
                zr = nr;
            }
        }
        float out = float(v) * norm * d.amplitude;
        if (d.envelope == Envelope::Flat && d.release > 0.0f) {
            const float left = total - float(i) / kRate;
            if (left < d.release) out *= std::max(0.0f, left / d.release);
        }
        s[i] = out;
    }
    FadeEdges(s, d.attack);
    return s;
}

std::vector<float> Synth::NoiseSamples(const NoiseDesc& d) {
    std::vector<float> s(SampleCount(d.seconds), 0.0f);
    uint32_t state = d.seed ? d.seed : 1u;
    // One-pole filters: a low-pass at highHz, then a high-pass at lowHz.
    const float lpA = d.highHz > 0 ? 1.0f - std::exp(-2.0f * kPi * d.highHz / kRate) : 1.0f;
    const float hpA = d.lowHz > 0 ? std::exp(-2.0f * kPi * d.lowHz / kRate) : 0.0f;
    float lp = 0.0f, hpPrevIn = 0.0f, hpPrevOut = 0.0f, peak = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = float(state >> 8) / float(1u << 23) - 1.0f;
        lp += lpA * (white - lp);
        float v = lp;
        if (d.lowHz > 0) {
            const float out = hpA * (hpPrevOut + v - hpPrevIn);
            hpPrevIn = v;
            hpPrevOut = out;
            v = out;
        }
        s[i] = v * std::exp(-d.decay * float(i) / kRate);
        peak = std::max(peak, std::abs(s[i]));
    }
    // Filtering loses level; bring the burst back to the asked peak.
    if (peak > 0) for (float& v : s) v *= d.amplitude / peak;
    FadeEdges(s, d.attack);
    return s;
}

AudioClip Synth::Tone(const ToneDesc& desc, std::string name) { return AudioClip::FromSamples(ToneSamples(desc), std::move(name)); }
AudioClip Synth::Noise(const NoiseDesc& desc, std::string name) { return AudioClip::FromSamples(NoiseSamples(desc), std::move(name)); }

void Synth::MixInto(std::vector<float>& track, const std::vector<float>& source, float atSeconds, float gain) {
    const size_t start = SampleCount(atSeconds);
    if (track.size() < start + source.size()) track.resize(start + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) track[start + i] += source[i] * gain;
}

AudioClip Synth::Melody(std::span<const Note> notes, const ToneDesc& voice, float loopSeconds, std::string name) {
    const Part part{notes, voice};
    return Melody(std::span(&part, 1), loopSeconds, std::move(name));
}

AudioClip Synth::Melody(std::span<const Part> parts, float loopSeconds, std::string name) {
    return AudioClip::FromSamples(MelodySamples(parts, loopSeconds), std::move(name));
}

std::vector<float> Synth::MelodySamples(std::span<const Part> parts, float loopSeconds) {
    const size_t loopLength = SampleCount(loopSeconds);
    std::vector<float> track(loopLength, 0.0f);
    // In a loop, a tail ringing past the end goes on from the start: the track stays exactly
    // the loop long and never reallocates (a 16 s loop is 2.8 MB).
    auto lay = [&](const std::vector<float>& tone, float at, float gain) {
        if (loopLength == 0) return MixInto(track, tone, at, gain);
        size_t k = SampleCount(at) % loopLength;
        for (size_t done = 0; done < tone.size();) {
            // Up to the loop's end, then on from its start.
            const size_t n = std::min(tone.size() - done, loopLength - k);
            for (size_t j = 0; j < n; ++j) track[k + j] += tone[done + j] * gain;
            done += n;
            k = 0;
        }
    };
    for (const Part& part : parts) {
        // A tune repeats its notes: each distinct pitch and length is synthesised once and laid
        // down wherever it sounds, then let go before the next.
        std::vector<bool> done(part.notes.size(), false);
        for (size_t i = 0; i < part.notes.size(); ++i) {
            if (done[i]) continue;
            ToneDesc d = part.voice;
            d.frequency = part.notes[i].frequency;
            d.seconds = part.notes[i].seconds;
            const std::vector<float> tone = ToneSamples(d);
            for (size_t j = i; j < part.notes.size(); ++j) {
                const Note& n = part.notes[j];
                if (done[j] || n.frequency != d.frequency || n.seconds != d.seconds) continue;
                lay(tone, n.start, n.gain);
                done[j] = true;
            }
        }
    }
    float peak = 0.0f;
    for (float v : track) peak = std::max(peak, std::abs(v));
    // Overlapping notes may add past full scale; scale the track back under it.
    if (peak > 1.0f) for (float& v : track) v /= peak;
    return track;
}

float Synth::NoteFrequency(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

AudioClip Synth::Silence(float seconds, std::string name) {
    return AudioClip::FromSamples(std::vector<float>(SampleCount(seconds), 0.0f), std::move(name));
}

} // namespace engine
