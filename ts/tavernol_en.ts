<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>CaveWidget</name>
    <message numerus="yes">
        <source>%n bottle(s)</source>
        <translation>
            <numerusform>%n bottle</numerusform>
            <numerusform>%n bottles</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CavesWidget</name>
    <message numerus="yes">
        <source>%n bottle(s)
To be consumed</source>
        <translation>
            <numerusform>%n bottle
To be consumed</numerusform>
            <numerusform>%n bottles
To be consumed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottles
Optimized</source>
        <translation>
            <numerusform>%n bottle
Optimized</numerusform>
            <numerusform>%n bottles
Optimized</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottles
To be kept</source>
        <translation>
            <numerusform>%n bottle
To be kept</numerusform>
            <numerusform>%n bottles
To be kept</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HeaderWine</name>
    <message numerus="yes">
        <source>%n bottle(s)</source>
        <translation>
            <numerusform>%n bottle</numerusform>
            <numerusform>%n bottles</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NetworkException</name>
    <message numerus="yes">
        <source>The portal did not answer within %n second(s)</source>
        <translation>
            <numerusform>The portal did not answer within %n second</numerusform>
            <numerusform>The portal did not answer within %n seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The portal&apos;s answer did not arrive whole within %n second(s)</source>
        <translation>
            <numerusform>The portal&apos;s answer did not arrive whole within %n second</numerusform>
            <numerusform>The portal&apos;s answer did not arrive whole within %n seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>%n bottle(s)</source>
        <translation>
            <numerusform>%n bottle</numerusform>
            <numerusform>%n bottles</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecapPage</name>
    <message numerus="yes">
        <source>%n elements</source>
        <translation>
            <numerusform>%n element</numerusform>
            <numerusform>%n elements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)</source>
        <translation>
            <numerusform>%n bottle</numerusform>
            <numerusform>%n bottles</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)
Consumed</source>
        <translation>
            <numerusform>%n bottle
Consumed</numerusform>
            <numerusform>%n bottles
Consumed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)
To be kept</source>
        <translation>
            <numerusform>%n bottle
To be kept</numerusform>
            <numerusform>%n bottles
To be kept</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>To be kept (%n)</source>
        <translation>
            <numerusform>To be kept (%n)</numerusform>
            <numerusform>To be kept (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)
Optimized</source>
        <translation>
            <numerusform>%n bottle
Optimized</numerusform>
            <numerusform>%n bottles
Optimized</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Optimized (%n)</source>
        <translation>
            <numerusform>Optimized (%n)</numerusform>
            <numerusform>Optimized (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)
To be consumed</source>
        <translation>
            <numerusform>%n bottle
To be consumed</numerusform>
            <numerusform>%n bottles
To be consumed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>To be consumed (%n)</source>
        <translation>
            <numerusform>To be consumed (%n)</numerusform>
            <numerusform>To be consumed (%n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TransactionElement</name>
    <message numerus="yes">
        <source>&lt;b&gt;Number of bottles:&lt;/b&gt; %n bottle(s)</source>
        <translation>
            <numerusform>&lt;b&gt;Number of bottles:&lt;/b&gt; %n bottle</numerusform>
            <numerusform>&lt;b&gt;Number of bottles:&lt;/b&gt; %n bottles</numerusform>
        </translation>
    </message>
</context>
</TS>
