<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<!-- The feedback form in corrected English: the source texts stay the keys as they are. -->
<context>
    <name>FeedbackDialog</name>
    <message>
        <source>Please share your thoughts about our program. We accept and appreciate all forms of critisism and will also be happy to know you&apos;re having a great time using our product.</source>
        <translation>Please share your thoughts about our program. We accept and appreciate all forms of criticism and will also be happy to know you&apos;re having a great time using our product.</translation>
    </message>
    <message>
        <source>By providing an email, you consent to receive emails from us for feedback purposes and agree to Korvel sing your personal data in accordance with our Privacy Policy.</source>
        <translation>By providing an email, you consent to receive emails from us for feedback purposes and agree to Korvel using your personal data in accordance with our Privacy Policy.</translation>
    </message>
</context>
</TS>
