/*
 * Generates the animal table by rule instead of listing it: InitData walks the species from
 * AllAnimalSpecies and adds five rows for each, one per variant. A row mixes values read from the
 * species record, values computed from ss and the variant number, and constants shared by all
 * animals. OutputBase supplies the one column of big numbers, as decimal text.
 */
#include "config/animalupConfig.h"

#include <gmpxx.h>

#include <utility>

#include "config/AnimalSpecies.h"

namespace Config {

animalupCell::animalupCell(std::string nametranslate, std::string nameremarks, int quality,
                           std::string desctranslate, int animalbuild, int lvmax, std::string open,
                           int number, int sikllid, std::vector<std::string> outputbase,
                           std::vector<int> upformula, float movespeed, float moveradius, std::string icon,
                           int resourceload, float animalwanderspeed, int carrybuff, int levelupeffect,
                           std::string walkingpath, int animallvbase, float Dvalue)
    : nametranslate(std::move(nametranslate)),
      nameremarks(std::move(nameremarks)),
      quality(quality),
      desctranslate(std::move(desctranslate)),
      animalbuild(animalbuild),
      lvmax(lvmax),
      open(std::move(open)),
      number(number),
      sikllid(sikllid),
      outputbase(std::move(outputbase)),
      upformula(std::move(upformula)),
      movespeed(movespeed),
      moveradius(moveradius),
      icon(std::move(icon)),
      resourceload(resourceload),
      animalwanderspeed(animalwanderspeed),
      carrybuff(carrybuff),
      levelupeffect(levelupeffect),
      walkingpath(std::move(walkingpath)),
      animallvbase(animallvbase),
      Dvalue(Dvalue) {}

namespace {

// b, 2b, 4b, 8b, 16b with b = 10 * 500^(ss-1) * 4^(v-1), written out in full.
std::vector<std::string> OutputBase(int ss, int v) {
    // GMP is needed because at ss = 8 the first value is already 78125 followed by fifteen zeros,
    // past 64 bits.
    mpz_class b;
    // ss must be at least 1: the cast to unsigned would turn -1 into an enormous exponent.
    mpz_ui_pow_ui(b.get_mpz_t(), 500, static_cast<unsigned long>(ss - 1));
    b *= 10;
    // Two bits per variant step make the factor 4: ss = 2, v = 3 gives 500 * 10 * 16 = 80000, so
    // the list runs 80000, 160000, 320000, 640000, 1280000.
    b <<= 2 * (v - 1);
    std::vector<std::string> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(mpz_class(b << i).get_str());
    return values;
}

}  // namespace

void animalupConfig::InitData() {
    AllData = {};
    for (const AnimalSpecies& s : AllAnimalSpecies()) {
        for (int v = 1; v <= 5; ++v) {
            const std::string key = std::to_string(s.AnimalId(v));
            const std::string name = s.NameKey(v);
            // Variants count from 1 and the species arrays from 0, hence v - 1. The resource
            // number for ss = 3, v = 2 is 2100 + 300 + 2 = 2402.
            AddRow(key, name, s.nameremarks[v - 1], v, name + "_desc", 1000 + s.ss, 100, s.open[v - 1], 1, 5,
                   OutputBase(s.ss, v), std::vector<int>{1, 2, 3, 4, 5}, 5.0f, s.moveradius,
                   "UIAtlas/UIAnimalImage/" + s.PictureName(v), 2100 + 100 * s.ss + v, 3.0f, -1, 9201,
                   "path_animal_" + key, s.animallvbase[v - 1], s.Dvalue[v - 1]);
        }
    }
}

}  // namespace Config
