// The sounds the program names by SoundEffect are the eight it embeds: each
// name finds its image, and no two effects share one.
#include "SoundEffects.h"
#include "SoundResources.h"

#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(SoundEffect)

class TestSoundNames : public QObject {
    Q_OBJECT
private slots:
    void eachEffectHasItsImage_data();
    void eachEffectHasItsImage();
    void noTwoEffectsShareAName();
};

namespace {

const QList<QPair<const char*, SoundEffect>> Effects{
    {"shakedice", SoundEffect::ShakeDice},     {"RollDice", SoundEffect::RollDice},
    {"RollDiceEnd", SoundEffect::RollDiceEnd}, {"applause", SoundEffect::Applause},
    {"elevator", SoundEffect::Elevator},       {"peoplelaugh", SoundEffect::PeopleLaugh},
    {"rulebritannia", SoundEffect::RuleBritannia}, {"doorshut", SoundEffect::DoorShut},
};

} // namespace

void TestSoundNames::eachEffectHasItsImage_data()
{
    QTest::addColumn<SoundEffect>("effect");
    for (const auto& [row, effect] : Effects)
        QTest::newRow(row) << effect;
}

void TestSoundNames::eachEffectHasItsImage()
{
    QFETCH(SoundEffect, effect);
    const QByteArray image = fetchSoundEffect(soundEffectName(effect));
    QVERIFY2(image.startsWith("RIFF"), qPrintable(soundEffectName(effect) + " finds no WAVE image"));
}

void TestSoundNames::noTwoEffectsShareAName()
{
    QSet<QString> names;
    for (const auto& [row, effect] : Effects)
        names << soundEffectName(effect).toUpper();
    QCOMPARE(names.size(), Effects.size());
}

QTEST_MAIN(TestSoundNames)
#include "test_sound_names.moc"
